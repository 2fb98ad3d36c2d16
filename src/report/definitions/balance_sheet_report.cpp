/*
 * Lays out the balance sheet on one tall detail band. toonsaldo() reads the accounts, and with
 * comparing on also last year's archive, lets BalanceSheet build its lines, then layOut() places
 * one pooled label per caption and amount and one pooled rule per marked line edge at fixed
 * millimetre positions. The pools are reset on each layout, so a second toonsaldo() reuses the
 * elements instead of piling up new ones. The before-print handler sets only the frame settings,
 * the year and the document name.
 */
#include "report/definitions/balance_sheet_report.h"

#include "core/books/account_book.h"
#include "core/data/data_module.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
constexpr double kPointSize = 9;
constexpr double kResultGapMm = 3;
constexpr double kSummaryGapMm = 10;

PageFrameTexts balanceSheetTexts()
{
    PageFrameTexts texts;
    texts.headerTitle = {
        FrameTextPart::fixed(QStringLiteral("BALANS"), true), FrameTextPart::reportYear(true),
        FrameTextPart::fixed(QStringLiteral("van :")), FrameTextPart::associationName()};
    texts.footerTitle = {FrameTextPart::fixed(QStringLiteral("Balans")),
                         FrameTextPart::associationName()};
    texts.dateCaption = QStringLiteral("Printdatum :");
    texts.pageNumbers = false;
    return texts;
}

double resultTop()
{
    // 31 rows of 5 mm plus the 3 mm gap: the result row starts at 158 mm.
    return BalanceSheetReport::DetailRows * BalanceSheetReport::RowHeightMm + kResultGapMm;
}

double summaryTop()
{
    // The result and totals rows plus a 10 mm gap: the summary block starts at 158 + 10 + 10 = 178
    // mm.
    return resultTop() + 2 * BalanceSheetReport::RowHeightMm + kSummaryGapMm;
}
} // namespace

BalanceSheetReport::BalanceSheetReport(DataModule& data, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_data(data), m_settings(settings)
{
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    m_frame = std::make_unique<ReportPageFrame>(*this, balanceSheetTexts());
    // 178 + 30 = 208 mm, which leaves room for six summary rows.
    m_detail = addBand(BandKind::Detail, summaryTop() + 6 * RowHeightMm);
    m_labels = std::make_unique<ElementPool<ReportLabel>>(*m_detail);
    m_rules = std::make_unique<ElementPool<ReportShape>>(*m_detail);
}

BalanceSheetReport::~BalanceSheetReport() = default;

Result BalanceSheetReport::toonsaldo(const QString& reportYear)
{
    m_reportYear = reportYear;
    const AccountBook accounts = AccountBook::read(m_data);
    m_read = accounts.readResult();
    // m_comparing is read here, so setComparing() must come before toonsaldo(); with it off, any
    // earlier comparison is dropped.
    m_previous = m_comparing
                     ? PreviousYearBook::read(m_data, PreviousYearBook::yearBefore(reportYear))
                     : PreviousYearBook();
    // When no archive was found a null book is passed, and the sheet is built for this year alone.
    m_sheet.toonsaldo(accounts, m_previous.found ? &m_previous.book : nullptr);
    layOut();
    // Only the result of reading the accounts is returned; a failed archive read shows up in
    // comparisonNote() instead.
    return m_read;
}

void BalanceSheetReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    m_frame->setReportYear(m_reportYear);
    setDocumentName(QStringLiteral("Balans %1").arg(m_reportYear),
                    m_frame->settings().associationName);
}

void BalanceSheetReport::layOut()
{
    m_labels->reset();
    m_rules->reset();
    // The pools are reset before this check, so after a failed read the band prints empty.
    if (!m_read)
        return;
    // The counters start fresh on each layout, so rows begin again at the band's top.
    int flowRow = 0;
    int summaryRow = 0;
    for (const BalanceSheetLine& line : m_sheet.lines())
        placeLine(line, topOfLine(line, flowRow, summaryRow));
}

// Rows close up under one another; the result, the totals and the summary block do not
// move with them.
double BalanceSheetReport::topOfLine(const BalanceSheetLine& line, int& flowRow,
                                     int& summaryRow) const
{
    switch (line.kind) {
    case BalanceSheetLine::Kind::Result:
        return resultTop();
    case BalanceSheetLine::Kind::Totals:
        return resultTop() + RowHeightMm;
    case BalanceSheetLine::Kind::Summary:
        return summaryTop() + RowHeightMm * summaryRow++;
    default:
        // The third flowing line lands at 5 * 2 = 10 mm; the second summary line lands at 178 + 5
        // = 183 mm.
        return RowHeightMm * flowRow++;
    }
}

double BalanceSheetReport::debitLeft() const
{
    return m_sheet.compares() ? CompareDebitLeft : DebitLeft;
}

double BalanceSheetReport::amountWidth() const
{
    return m_sheet.compares() ? CompareAmountWidth : AmountWidth;
}

// Comparing, the column heads name their year: "DEBET 2026" beside "DEBET 2025".
QString BalanceSheetReport::headText(const QString& head, const QString& year) const
{
    // An empty head stays empty, so placeAmount() draws nothing for it.
    if (head.isEmpty() || !m_sheet.compares())
        return head;
    return head + QLatin1Char(' ') + year;
}

void BalanceSheetReport::placeLine(const BalanceSheetLine& line, double top)
{
    placeCaption(line, top);
    placeAmounts(line, top);
    if (m_sheet.compares())
        placePreviousAmounts(line, top);
    // When comparing, the amounts end at 159 + 30 = 189 mm and the rules span 189 − 64 = 125 mm;
    // otherwise they end at 148 + 40 = 188 mm and span 188 − 105 = 83 mm.
    const double right =
        m_sheet.compares() ? PreviousCreditLeft + CompareAmountWidth : CreditLeft + AmountWidth;
    const double amountsWidth = right - debitLeft();
    if (line.ruleAbove)
        placeRule(debitLeft(), amountsWidth, top);
    if (line.ruleBelow)
        placeRule(debitLeft(), amountsWidth, top + RowHeightMm);
}

void BalanceSheetReport::placeAmounts(const BalanceSheetLine& line, double top)
{
    const bool heads = line.kind == BalanceSheetLine::Kind::ColumnHeads;
    const bool boldAmounts = line.bold || heads;
    const double credit = m_sheet.compares() ? CompareCreditLeft : CreditLeft;
    const QString year = m_reportYear.trimmed();
    // Summary lines carry a single amount, set in the debit column.
    if (line.block == BalanceSheetLine::Block::Summary) {
        placeAmount(line.amount.text, line.bold, debitLeft(), top);
    } else {
        placeAmount(heads ? headText(line.debit.text, year) : line.debit.text, boldAmounts,
                    debitLeft(), top);
        placeAmount(heads ? headText(line.credit.text, year) : line.credit.text, boldAmounts,
                    credit, top);
    }
}

// Last year's figures print grey, so the eye keeps to this year's columns.
void BalanceSheetReport::placePreviousAmounts(const BalanceSheetLine& line, double top)
{
    const bool heads = line.kind == BalanceSheetLine::Kind::ColumnHeads;
    const bool boldAmounts = line.bold || heads;
    const QString year = QString::number(m_previous.year);
    if (line.block == BalanceSheetLine::Block::Summary) {
        placeAmount(line.previousAmount.text, line.bold, PreviousDebitLeft, top, true);
        return;
    }
    // Head rows reuse this year's head texts with last year's number and stay black; only the
    // figures turn grey.
    placeAmount(heads ? headText(line.debit.text, year) : line.previousDebit.text, boldAmounts,
                PreviousDebitLeft, top, !heads);
    placeAmount(heads ? headText(line.credit.text, year) : line.previousCredit.text, boldAmounts,
                PreviousCreditLeft, top, !heads);
}

void BalanceSheetReport::placeCaption(const BalanceSheetLine& line, double top)
{
    if (line.caption.isEmpty())
        return;
    // Each level indents 5 mm, and the caption stops 2 mm before the first amount column: level 1
    // without comparing gets 105 − 5 − 2 = 98 mm, and the text is passed through FittedText::fit
    // for that width.
    const double left = CaptionLeft + IndentMm * line.level;
    const double width = debitLeft() - left - 2;
    const QFont font = ItemStyle::defaultFont(kPointSize, line.bold);
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(font);
    label->setColor(line.captionGrey ? ReportPageFrame::frameTextColor() : QColor(Qt::black));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(QRectF(left, top, width, RowHeightMm));
    label->setCaption(FittedText::fit(line.caption, font, width));
}

void BalanceSheetReport::placeAmount(const QString& text, bool bold, double left, double top,
                                     bool grey)
{
    // An empty text takes no label from the pool.
    if (text.isEmpty())
        return;
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(ItemStyle::defaultFont(kPointSize, bold));
    label->setColor(grey ? ReportPageFrame::frameTextColor() : QColor(Qt::black));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(QRectF(left, top, amountWidth(), RowHeightMm));
    label->setCaption(text);
}

void BalanceSheetReport::placeRule(double left, double width, double y)
{
    ReportShape* rule = m_rules->take();
    rule->setKind(ReportShape::Kind::HorizontalLine);
    rule->setPen(Qt::black, 0.2);
    // A 1 mm high line box centred on y.
    rule->setGeometry(QRectF(left, y - 0.5, width, 1));
}
