/*
 * Lays out the budget print as two side-by-side columns on one detail band, drawing its labels and
 * rules from two reusable element pools. The constructor builds the page frame, the band and the
 * pools, then lays out the still-empty sheet. fill stores a new sheet and title and lays out
 * again, which is why layOut resets both pools before placing anything. Just before printing, the
 * frame takes the current settings and the stored title, and the title also names the document.
 * Income starts at the band's left edge; expenses start one name column, one amount column and one
 * gap further right.
 */
#include "report/definitions/budget_report.h"

#include "core/amount_format.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
// All sizes are millimetres except the font's point size; the heading strip at the top holds each
// side's heading, which is drawn 2 mm shorter than the strip.
constexpr double kPointSize = 9;
constexpr double kNameWidthMm = 58;
constexpr double kAmountWidthMm = 30;
constexpr double kSideGapMm = 6;
constexpr double kHeadingHeightMm = 8;

// The header shows only the association name, the footer shows "Begroting" followed by the
// association name, and no page numbers are printed.
PageFrameTexts budgetTexts()
{
    PageFrameTexts texts;
    texts.headerTitle = {FrameTextPart::associationName()};
    texts.footerTitle = {FrameTextPart::fixed(QStringLiteral("Begroting")),
                         FrameTextPart::associationName()};
    texts.dateCaption = QStringLiteral("Printdatum :");
    texts.pageNumbers = false;
    return texts;
}

// Row 0 starts right under the heading strip; for example, row 3 starts at 8 + 5 × 3 = 23 mm.
double rowTop(int row)
{
    return kHeadingHeightMm + BudgetReport::RowHeightMm * row;
}

// The result line sits 2 mm below the last of the Rows slots, whether or not those slots are
// filled, so both sides line up: 8 + 5 × 34 + 2 = 180 mm.
double resultTop()
{
    return rowTop(BudgetReport::Rows) + 2;
}
} // namespace

BudgetReport::BudgetReport(const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings)
{
    // The handler runs at print time, after m_frame has been created below, so settings changed
    // after construction still reach the frame.
    onQuickRepBeforePrint([this](bool&) {
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        m_frame->setHeaderRightText(m_title);
        setDocumentName(QStringLiteral("Begroting %1").arg(m_title),
                        m_frame->settings().associationName);
    });
    m_frame = std::make_unique<ReportPageFrame>(*this, budgetTexts());
    m_detail = addBand(BandKind::Detail, resultTop() + 3 * RowHeightMm);
    m_labels = std::make_unique<ElementPool<ReportLabel>>(*m_detail);
    m_rules = std::make_unique<ElementPool<ReportShape>>(*m_detail);
    layOut();
}

BudgetReport::~BudgetReport() = default;

void BudgetReport::fill(const BudgetPrintSheet& sheet, const QString& title)
{
    m_sheet = sheet;
    m_title = title;
    layOut();
}

void BudgetReport::layOut()
{
    // Both pools are reset first because fill lays out again after the constructor already did.
    m_labels->reset();
    m_rules->reset();
    placeSide(0, QStringLiteral("INKOMSTEN"), m_sheet.income,
              QString::fromLatin1(BudgetPrintSheet::IncomeResultCaption), m_sheet.incomeResult);
    // The expense side starts at 58 + 30 + 6 = 94 mm.
    placeSide(kNameWidthMm + kAmountWidthMm + kSideGapMm, QStringLiteral("UITGAVEN"),
              m_sheet.expenses, QString::fromLatin1(BudgetPrintSheet::ExpenseResultCaption),
              m_sheet.expenseResult);
}

void BudgetReport::placeSide(double left, const QString& heading, const QList<ChartPoint>& rows,
                             const QString& resultCaption, const QString& result)
{
    const double width = kNameWidthMm + kAmountWidthMm;
    const double amountLeft = left + kNameWidthMm;
    placeText(heading, QRectF(left, 0, width, kHeadingHeightMm - 2), true, Qt::AlignLeft);
    // Lines past Rows are not printed; with fewer lines the remaining slots stay empty, and the
    // result and total keep their fixed heights.
    for (int row = 0; row < rows.size() && row < Rows; ++row) {
        const ChartPoint& line = rows.at(row);
        placeText(line.label, QRectF(left, rowTop(row), kNameWidthMm - 2, RowHeightMm), false,
                  Qt::AlignLeft);
        placeText(AmountFormat::format(line.value),
                  QRectF(amountLeft, rowTop(row), kAmountWidthMm, RowHeightMm), false,
                  Qt::AlignRight);
    }
    placeText(resultCaption, QRectF(left, resultTop(), kNameWidthMm - 2, RowHeightMm), false,
              Qt::AlignLeft);
    placeText(result, QRectF(amountLeft, resultTop(), kAmountWidthMm, RowHeightMm), false,
              Qt::AlignRight);
    // Here 180 + 5 + 1 = 186 mm; the rule's 1 mm box starts half a millimetre above that line and
    // spans only the amount column.
    const double totalTop = resultTop() + RowHeightMm + 1;
    ReportShape* rule = m_rules->take();
    rule->setKind(ReportShape::Kind::HorizontalLine);
    rule->setPen(Qt::black, 0.2);
    rule->setGeometry(QRectF(amountLeft, totalTop - 0.5, kAmountWidthMm, 1));
    // Both sides print the same sheet total.
    placeText(QStringLiteral("TOTAAL"), QRectF(left, totalTop, kNameWidthMm - 2, RowHeightMm), true,
              Qt::AlignLeft);
    placeText(m_sheet.total, QRectF(amountLeft, totalTop, kAmountWidthMm, RowHeightMm), true,
              Qt::AlignRight);
}

void BudgetReport::placeText(const QString& text, const QRectF& geometry, bool bold,
                             Qt::Alignment align)
{
    // Empty texts take no label from the pool, so a missing line, caption or amount leaves no
    // element behind.
    if (text.isEmpty())
        return;
    const QFont font = ItemStyle::defaultFont(kPointSize, bold);
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(font);
    label->setColor(Qt::black);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(geometry);
    // Auto-size is off so the label keeps its box, and text too wide for the box is shortened with
    // an ellipsis.
    label->setCaption(FittedText::fit(text, font, geometry.width()));
}
