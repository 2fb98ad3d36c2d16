/*
 * Prints one of three member lists from the shared members table, one line per row, with each
 * field cut to its column. The kind picks the report name, page orientation and column set. The
 * column header and detail bands are built from the same column list, so headings and fields share
 * positions and indexes. At print time the frame takes its settings, and each page header replaces
 * the headings of columns that have a caption index with the member field captions from settings.
 */
#include "report/definitions/member_list_report.h"

#include "core/settings/settings.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_data_field.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"

namespace {
constexpr double kPointSize = 8;
constexpr double kRowHeightMm = 4.5;
} // namespace

MemberListReport::MemberListReport(Kind kind, Table& members, const Settings& settings,
                                   QObject* parent)
    : BandedReport(reportName(kind), parent), m_kind(kind), m_settings(settings), m_source(members),
      m_columns(columns(kind))
{
    // Only List1 stays portrait; List2 and List3 use the 277 mm landscape width.
    if (kind != Kind::List1)
        setOrientation(QPageLayout::Landscape);
    setDataSource(&m_source);
    // Runs before the frame's own handler, which switches the logo slots by these settings.
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    m_frame = std::make_unique<ReportPageFrame>(
        *this, PageFrameTexts::standard(QString::fromLatin1(HeaderCaption),
                                        QString::fromLatin1(FooterCaption)));
    m_frame->headerBand()->onBeforePrint(
        [this](ReportBand&, bool&) { PageHeaderBand1BeforePrint(); });
    buildColumnHeader();
    buildDetail();
}

MemberListReport::~MemberListReport() = default;

QString MemberListReport::reportName(Kind kind)
{
    switch (kind) {
    case Kind::List1:
        return QLatin1String(List1Name);
    case Kind::List2:
        return QLatin1String(List2Name);
    case Kind::List3:
        return QLatin1String(List3Name);
    }
    // Reached only for a value outside the enum, which gives an empty name.
    return {};
}

// Portrait gives 190 mm between the margins, landscape 277 mm.
QList<MemberListReport::Column> MemberListReport::columns(Kind kind)
{
    switch (kind) {
    case Kind::List1:
        // List1 ends at 174 + 16 = 190 mm, the portrait width.
        return {{"Naam", "Naam", 0, 36, -1},
                {"Straat", "Straat", 38, 36, -1},
                {"Pcode", "Pcode", 76, 15, -1},
                {"Woonplaats", "Plaats", 93, 27, -1},
                {"E-mail adres", "Email", 122, 50, -1},
                {"Geb.dat", "GebDatum", 174, 16, -1}};
    case Kind::List2:
        // The last column ends at 230 + 47 = 277 mm; its empty caption is replaced at print time
        // by member field caption 2.
        return {{"Naam", "Naam", 0, 44, -1},
                {"Straat", "Straat", 46, 44, -1},
                {"Pcode", "Pcode", 92, 16, -1},
                {"Woonplaats", "Plaats", 110, 34, -1},
                {"E-mail adres", "Email", 146, 56, -1},
                {"Soort lid", "SoortLid", 204, 24, -1},
                {"", "KM1", 230, 47, 2}};
    case Kind::List3:
        // Both telephone columns take their headings from member field captions 0 and 1, and the
        // last one ends at 253 + 24 = 277 mm.
        return {{"Naam", "Naam", 0, 40, -1},           {"Voornaam", "Voornaam", 42, 30, -1},
                {"Straat", "Straat", 74, 42, -1},      {"Pcode", "Pcode", 118, 16, -1},
                {"Woonplaats", "Plaats", 136, 34, -1}, {"E-mail adres", "Email", 172, 53, -1},
                {"", "Telefoon1", 227, 24, 0},         {"", "Telefoon2", 253, 24, 1}};
    }
    return {};
}

void MemberListReport::buildColumnHeader()
{
    ReportBand* band = addBand(BandKind::ColumnHeader, kRowHeightMm + 1);
    for (const Column& column : std::as_const(m_columns)) {
        auto* label = band->add<ReportLabel>(QString::fromLatin1(column.caption));
        label->setGeometry(QRectF(column.left, 0.5, column.width, kRowHeightMm));
        label->setFont(ItemStyle::defaultFont(kPointSize, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Headings are appended in column order, so m_headings[i] belongs to m_columns[i].
        m_headings << label;
    }
    ReportPageFrame::styleColumnHeader(*band);
}

// Fields print as stored, cut to their column rather than running into the next one.
void MemberListReport::buildDetail()
{
    ReportBand* band = addBand(BandKind::Detail, kRowHeightMm);
    const QFont font = ItemStyle::defaultFont(kPointSize);
    for (const Column& column : std::as_const(m_columns)) {
        const QString name = QString::fromLatin1(column.field);
        auto* field = band->add<ReportDataField>(name);
        field->setGeometry(QRectF(column.left, 0, column.width, kRowHeightMm));
        field->setFont(font);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const double width = column.width;
        // The formatter ignores the value it is handed and reads the display text of the current
        // row by field name.
        field->setFormatter([this, font, width, name](const QVariant&) {
            return FittedText::fit(m_source.displayText(name), font, width);
        });
    }
}

void MemberListReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    setDocumentName(QStringLiteral("Ledenlijst"), m_frame->settings().associationName);
}

void MemberListReport::PageHeaderBand1BeforePrint()
{
    const MemberFieldCaptions& captions = m_settings.memberCaptions();
    // Runs for every page header, so captions changed in settings show on the next page printed;
    // fixed captions with index -1 are left alone. The captions list must hold an entry for every
    // index used, up to 2.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].captionIndex >= 0)
            m_headings[i]->setCaption(captions.Captions[size_t(m_columns[i].captionIndex)]);
}
