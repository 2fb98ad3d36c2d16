/*
 * Prints a table as a list: a column header band, one detail band for each record, and a summary
 * band with the total of an amount field. The total is reset before printing, grows as each detail
 * band prints, and is written into the summary when that band prints. The running total is only
 * complete if every detail band prints before the summary.
 */
#include "report/definitions/totalled_list_report.h"

#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

TotalledListReport::TotalledListReport(const QString& reportName, Table& table,
                                       const Settings& settings, const PageFrameTexts& texts,
                                       std::span<const ListColumn> columns,
                                       const QString& amountField, const QString& documentName,
                                       int headerRows, QObject* parent)
    : BandedReport(reportName, parent), m_settings(settings), m_source(table),
      m_amountField(amountField), m_documentName(documentName)
{
    setDataSource(&m_source);
    // Runs before the frame's own handler, which switches the logo slots by these settings.
    onQuickRepBeforePrint([this](bool&) {
        // Clears the total so that printing again does not add onto the last run.
        m_total = Money();
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        setDocumentName(m_documentName, m_frame->settings().associationName);
    });
    m_frame = std::make_unique<ReportPageFrame>(*this, texts);
    buildColumnHeader(columns, headerRows);
    buildDetail(columns);
    buildSummary();
}

TotalledListReport::~TotalledListReport() = default;

void TotalledListReport::buildColumnHeader(std::span<const ListColumn> columns, int headerRows)
{
    // The report's own caption rows come first in the band, the column titles under them.
    const double above = headerRows * (RowHeightMm + 0.5);
    m_columnHeader = addBand(BandKind::ColumnHeader, above + RowHeightMm + 1);
    ListColumns::addHeader(*m_columnHeader, columns, PointSize, RowHeightMm);
    // Moves every element that addHeader placed down below the caption rows.
    for (const auto& element : m_columnHeader->elements())
        element->setTop(element->geometry().top() + above);
}

void TotalledListReport::buildDetail(std::span<const ListColumn> columns)
{
    ReportBand* band = addBand(BandKind::Detail, RowHeightMm);
    const QList<ReportDataField*> fields =
        ListColumns::addFields(*band, columns, PointSize, RowHeightMm);
    const QFont font = ItemStyle::defaultFont(PointSize);
    // fields[i] is paired with columns[i], so addFields must return one field for each column, in
    // order.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const ListColumn& column = columns[i];
        // Only left-aligned display-text columns get the fitting formatter; amounts and
        // right-aligned text keep the default format.
        if (column.format != ReportDataField::Format::DisplayText ||
            column.alignment == Qt::AlignRight)
            continue;
        const double width = column.width;
        const QString name = QString::fromLatin1(column.field);
        // The table's display text (dd-mm-yyyy dates), cut to the column.
        fields[i]->setFormatter([this, font, width, name](const QVariant&) {
            // Ignores the value passed in and reads the table's display text for the column by
            // name.
            return FittedText::fit(m_source.displayText(name), font, width);
        });
    }
    band->onBeforePrint([this](ReportBand&, bool&) {
        // A value that is empty or not a number converts to 0 and adds nothing to the total.
        m_total += Money::fromEuros(m_source.value(m_amountField).toDouble());
    });
}

void TotalledListReport::buildSummary()
{
    // Two rows high, holding the rule at the top, then the caption and the total on one line below
    // it.
    ReportBand* band = addBand(BandKind::Summary, 2 * RowHeightMm);
    auto* rule = band->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    rule->setGeometry(QRectF(0, 0, bandWidth(), 1));
    rule->setPen(Qt::black, 0.3);
    auto* caption = band->add<ReportLabel>(QString::fromLatin1(TotalCaption));
    caption->setGeometry(QRectF(32, 1.5, 100, RowHeightMm));
    caption->setFont(ItemStyle::defaultFont(PointSize, true));
    m_totalText = band->add<ReportLabel>();
    m_totalText->setGeometry(QRectF(140, 1.5, 50, RowHeightMm));
    m_totalText->setFont(ItemStyle::defaultFont(PointSize, true));
    m_totalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->onBeforePrint(
        [this](ReportBand&, bool&) { m_totalText->setCaption(m_total.currency()); });
}
