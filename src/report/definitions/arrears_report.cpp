/*
 * Prints the arrears list from the ArrearsLine values handed over by setLines(): a column header
 * with a period line above the column titles, one detail row per line from an in-memory source,
 * and a summary with a rule, the member and month counts and the total due. setLines() must run
 * before printing, and the summary texts are worked out from the same stored lines at print time.
 */
#include "report/definitions/arrears_report.h"

#include "core/amount_format.h"
#include "core/collection/arrears_overview.h"
#include "core/collection/collection_months.h"
#include "core/members/contribution_marks.h"
#include "report/definitions/list_columns.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/page_frame_texts.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
// Each column's field name matches a field of m_source; the last column ends at 164 + 26 = 190 mm.
const ListColumn kColumns[] = {
    {"Naam", "Naam", 0, 60, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"LidNr", "LidNr", 62, 14, Qt::AlignRight, ReportDataField::Format::DisplayText},
    {"Maanden", "Maanden", 80, 60, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Per maand", "Maandbedrag", 140, 22, Qt::AlignRight, ReportDataField::Format::Amount},
    {"Te betalen", "Bedrag", 164, 26, Qt::AlignRight, ReportDataField::Format::Amount},
};
} // namespace

ArrearsReport::ArrearsReport(const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings),
      m_source({QStringLiteral("Naam"), QStringLiteral("LidNr"), QStringLiteral("Maanden"),
                QStringLiteral("Maandbedrag"), QStringLiteral("Bedrag")})
{
    setDataSource(&m_source);
    // The lambda uses m_frame, which is only made below; that works because it runs at print time,
    // when the frame exists. The settings are read again at each print, so changes made since
    // construction show.
    onQuickRepBeforePrint([this](bool&) {
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        setDocumentName(QStringLiteral("Achterstallige contributie"),
                        m_frame->settings().associationName);
    });
    m_frame = std::make_unique<ReportPageFrame>(
        *this, PageFrameTexts::standard(QStringLiteral("Achterstallige contributie  "),
                                        QStringLiteral("Achterstallige contributie  ")));
    buildColumnHeader();
    buildDetail();
    buildSummary();
}

ArrearsReport::~ArrearsReport() = default;

void ArrearsReport::setLines(const QList<ArrearsLine>& lines, int upToMonth)
{
    m_lines = lines;
    // Cleared first, so a second call replaces the rows rather than adding to them; m_lines keeps
    // the list for the summary.
    m_source.clear();
    for (const ArrearsLine& line : lines)
        m_source.addRecord({line.name, line.memberNumber, CollectionMonths::shortNames(line.months),
                            line.monthlyAmount, line.due()});
    // upToMonth counts from 1: a value of 3 picks index 2 of monthNames(), and outside the list's
    // range value() gives an empty name.
    m_period->setCaption(QStringLiteral("Onbetaalde maanden van januari tot en met %1")
                             .arg(ContributionMarks::monthNames().value(upToMonth - 1)));
}

void ArrearsReport::buildColumnHeader()
{
    // Two rows plus 2 mm, 4.5 * 2 + 2 = 11 mm: the period line on the first row and the column
    // titles below it.
    ReportBand* band = addBand(BandKind::ColumnHeader, 2 * RowHeightMm + 2);
    m_period = band->add<ReportLabel>();
    m_period->setGeometry(QRectF(0, 0, bandWidth(), RowHeightMm));
    m_period->setFont(ItemStyle::defaultFont(PointSize, true));
    ListColumns::addHeader(*band, kColumns, PointSize, RowHeightMm);
    // Every element except the period label moves down by RowHeightMm + 1 = 5.5 mm, so the titles
    // clear the period line.
    for (const auto& element : band->elements())
        if (element.get() != m_period)
            element->setTop(element->geometry().top() + RowHeightMm + 1);
}

void ArrearsReport::buildDetail()
{
    ReportBand* band = addBand(BandKind::Detail, RowHeightMm);
    ListColumns::addFields(*band, kColumns, PointSize, RowHeightMm);
}

void ArrearsReport::buildSummary()
{
    ReportBand* band = addBand(BandKind::Summary, 2 * RowHeightMm);
    auto* rule = band->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    rule->setGeometry(QRectF(0, 0, bandWidth(), 1));
    rule->setPen(Qt::black, 0.3);
    m_countText = band->add<ReportLabel>();
    m_countText->setGeometry(QRectF(0, 1.5, 130, RowHeightMm));
    m_countText->setFont(ItemStyle::defaultFont(PointSize, true));
    m_totalText = band->add<ReportLabel>();
    m_totalText->setGeometry(QRectF(140, 1.5, 50, RowHeightMm));
    m_totalText->setFont(ItemStyle::defaultFont(PointSize, true));
    m_totalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count and the total come from m_lines when the band prints: three lines give "3 leden,
    // …".
    band->onBeforePrint([this](ReportBand&, bool&) {
        m_countText->setCaption(QStringLiteral("%1 leden, %2 maanden onbetaald")
                                    .arg(m_lines.size())
                                    .arg(ArrearsOverview::monthCount(m_lines)));
        m_totalText->setCaption(AmountFormat::currency(ArrearsOverview::total(m_lines)));
    });
}
