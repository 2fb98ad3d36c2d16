/*
 * Prints the journal rows of a shared table, one line each under a page frame, followed by a
 * summary line with their total. The constructor builds the column header, detail and summary
 * bands in that order. At print time the report handler resets the running total and loads the
 * frame settings. Each detail band then adds its row's amount, and the summary band writes the sum
 * into its label, so m_total holds a full sum only after a complete run.
 */
#include "report/definitions/journal_report.h"

#include "core/store/table.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/list_columns.h"
#include "report/definitions/report_frame_settings.h"
#include "report/report_data_field.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
constexpr double kPointSize = 8;
constexpr double kRowHeightMm = 4.5;

// Within the 190 mm of A4 portrait between the margins, clear of the right edge.
const ListColumn kColumns[] = {
    {"Bkst", "JrNr", 0, 11, Qt::AlignRight, ReportDataField::Format::DisplayText},
    {"Datum", "Datum", 13, 18, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Omschrijving", "Omschrijving", 32, 64, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Van rekening", "van", 97, 35, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Naar rekening", "naar", 133, 35, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Bedrag", "Bedrag", 167, 22, Qt::AlignRight, ReportDataField::Format::Amount},
};
} // namespace

JournalReport::JournalReport(Table& journal, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings), m_source(journal)
{
    setDataSource(&m_source);
    // Runs before the frame's own handler, which switches the logo slots by these settings.
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    const QString caption = QString::fromLatin1(Caption);
    m_frame = std::make_unique<ReportPageFrame>(*this, PageFrameTexts::standard(caption, caption));
    buildColumnHeader();
    buildDetail();
    buildSummary();
}

JournalReport::~JournalReport() = default;

void JournalReport::buildColumnHeader()
{
    ListColumns::addHeader(*addBand(BandKind::ColumnHeader, kRowHeightMm + 1), kColumns, kPointSize,
                           kRowHeightMm);
}

void JournalReport::buildDetail()
{
    ReportBand* band = addBand(BandKind::Detail, kRowHeightMm);
    const QList<ReportDataField*> fields =
        ListColumns::addFields(*band, kColumns, kPointSize, kRowHeightMm);
    const QFont font = ItemStyle::defaultFont(kPointSize);
    // Pairs each field with the column of the same index, so kColumns order must match the fields
    // addFields returns. Only the left-aligned text columns (date, description, both accounts) get
    // a fitting formatter; the right-aligned number and the amount get none here.
    for (int i = 0; i < fields.size(); ++i) {
        const ListColumn& column = kColumns[i];
        if (column.format != ReportDataField::Format::DisplayText ||
            column.alignment == Qt::AlignRight)
            continue;
        // Copied into the lambda so each formatter keeps its own column width and field name; the
        // value the formatter is handed is ignored.
        const double width = column.width;
        const QString name = QString::fromLatin1(column.field);
        // The data source's display text (dd-mm-yyyy dates), cut to the column.
        fields[i]->setFormatter([this, font, width, name](const QVariant&) {
            return FittedText::fit(m_source.displayText(name), font, width);
        });
    }
    band->onBeforePrint(
        [this](ReportBand& detail, bool& print) { DetailBand1BeforePrint(detail, print); });
}

void JournalReport::buildSummary()
{
    ReportBand* band = addBand(BandKind::Summary, 2 * kRowHeightMm);
    // A thin rule across the full band width separates rows from total. The caption starts at 32
    // mm, under the description column, and the total label spans 140 to 190 mm, right aligned
    // like the amounts.
    auto* rule = band->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    rule->setGeometry(QRectF(0, 0, bandWidth(), 1));
    rule->setPen(Qt::black, 0.3);
    auto* caption = band->add<ReportLabel>(QString::fromLatin1(TotalCaption));
    caption->setGeometry(QRectF(32, 1.5, 100, kRowHeightMm));
    caption->setFont(ItemStyle::defaultFont(kPointSize, true));
    m_totalText = band->add<ReportLabel>();
    m_totalText->setGeometry(QRectF(140, 1.5, 50, kRowHeightMm));
    m_totalText->setFont(ItemStyle::defaultFont(kPointSize, true));
    m_totalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->onBeforePrint(
        [this](ReportBand& summary, bool& print) { SummaryBand1BeforePrint(summary, print); });
}

void JournalReport::QuickRepBeforePrint(bool&)
{
    // Cleared on each run so a second print does not add to the first run's sum.
    m_total = Money();
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    setDocumentName(QStringLiteral("Journaal"), m_frame->settings().associationName);
}

void JournalReport::DetailBand1BeforePrint(ReportBand&, bool&)
{
    // Called once per printed row; the amount is read as a double and converted to Money before it
    // is added.
    m_total += Money::fromEuros(m_source.value(QStringLiteral("Bedrag")).toDouble());
}

void JournalReport::SummaryBand1BeforePrint(ReportBand&, bool&)
{
    m_totalText->setCaption(m_total.currency());
}
