/*
 * Lays out an income statement on one detail band, income and expense side by side, using pools of
 * labels and rules. toonsaldo stores the year, reads the accounts and, when comparing, the
 * previous year's book; it lets m_statement compute the lines and lays them out straight away.
 * layOut places each line by its kind and side, and adds year headings when the statement
 * compares. Column positions and widths switch between two sets depending on whether it compares.
 * Before printing, the frame receives the settings and the report year, and the year also names
 * the document.
 */
#include "report/definitions/income_statement_report.h"

#include "core/books/account_book.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
// Point sizes for body text and headings, and in millimetres the gap above the footer lines and
// their row height.
constexpr double kPointSize = 8;
constexpr double kHeadingPointSize = 10;
constexpr double kFooterGapMm = 3;
constexpr double kFooterRowMm = 4.8;

// The header shows a bold title, the bold report year, "van:" and the association name.
PageFrameTexts incomeStatementTexts()
{
    PageFrameTexts texts;
    texts.headerTitle = {FrameTextPart::fixed(QStringLiteral("WINST & VERLIES"), true),
                         FrameTextPart::reportYear(true),
                         FrameTextPart::fixed(QStringLiteral("van:")),
                         FrameTextPart::associationName()};
    texts.footerTitle = {FrameTextPart::fixed(QStringLiteral("Winst&Verlies")),
                         FrameTextPart::associationName()};
    texts.dateCaption = QStringLiteral("Printdatum :");
    texts.pageNumbers = false;
    return texts;
}

// The 901, result and "TOTAAL" lines of both sides stand on the same heights below the
// longest side's rows, so the two totals face each other.
double footerTop()
{
    // Rows count from 1 in topOf, so the last expense row ends exactly at HeadingHeightMm +
    // ExpenseRows × RowHeightMm, 3 mm above the footer lines.
    return IncomeStatementReport::HeadingHeightMm +
           IncomeStatement::ExpenseRows * IncomeStatementReport::RowHeightMm + kFooterGapMm;
}
} // namespace

IncomeStatementReport::IncomeStatementReport(DataModule& data, const Settings& settings,
                                             QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_data(data), m_settings(settings)
{
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    m_frame = std::make_unique<ReportPageFrame>(*this, incomeStatementTexts());
    // The band ends after the three footer lines: deposit differences, result and total.
    m_detail = addBand(BandKind::Detail, footerTop() + 3 * kFooterRowMm);
    m_labels = std::make_unique<ElementPool<ReportLabel>>(*m_detail);
    m_rules = std::make_unique<ElementPool<ReportShape>>(*m_detail);
}

IncomeStatementReport::~IncomeStatementReport() = default;

Result IncomeStatementReport::toonsaldo(const QString& reportYear)
{
    m_reportYear = reportYear;
    const AccountBook accounts = AccountBook::read(m_data);
    // The read result is kept so layOut places nothing when the accounts could not be read.
    m_read = accounts.readResult();
    // The previous year is read only when comparing; a book that was not found is passed as null.
    m_previous = m_comparing
                     ? PreviousYearBook::read(m_data, PreviousYearBook::yearBefore(reportYear))
                     : PreviousYearBook();
    m_statement.toonsaldo(accounts, m_settings.options().CombinedGroup440,
                          m_previous.found ? &m_previous.book : nullptr);
    // Layout happens here rather than at print time, so the band shows the lines of the last
    // toonsaldo call.
    layOut();
    return m_read;
}

void IncomeStatementReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    // The frame needs the year stored by toonsaldo for its header.
    m_frame->setReportYear(m_reportYear);
    setDocumentName(QStringLiteral("Winst en verlies %1").arg(m_reportYear),
                    m_frame->settings().associationName);
}

void IncomeStatementReport::layOut()
{
    m_labels->reset();
    m_rules->reset();
    // The return comes after the reset, so a failed read leaves an empty band rather than the
    // lines of an earlier year.
    if (!m_read)
        return;
    for (const Line& line : m_statement.lines())
        placeLine(line);
    if (m_statement.compares()) {
        placeYearHeads(IncomeLeft);
        placeYearHeads(ExpenseLeft);
    }
}

double IncomeStatementReport::detailLeft() const
{
    return m_statement.compares() ? CompareDetailLeft : DetailLeft;
}

double IncomeStatementReport::groupLeft() const
{
    return m_statement.compares() ? CompareGroupLeft : GroupLeft;
}

double IncomeStatementReport::amountWidth() const
{
    return m_statement.compares() ? CompareAmountWidth : AmountWidth;
}

// This year over both of its columns, last year over its own, on the heading's line.
void IncomeStatementReport::placeYearHeads(double sideLeft)
{
    const QFont font = ItemStyle::defaultFont(kPointSize, true);
    // This top centres a row-high label in the heading strip: (HeadingHeightMm − RowHeightMm) / 2.
    const double top = (HeadingHeightMm - RowHeightMm) / 2;
    ReportLabel* thisYear = m_labels->take();
    thisYear->setAutoSize(false);
    thisYear->setFont(font);
    thisYear->setColor(Qt::black);
    thisYear->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The width runs from the detail column's left edge to the right edge of the group column:
    // groupLeft + amountWidth − detailLeft.
    thisYear->setGeometry(QRectF(sideLeft + detailLeft(), top,
                                 groupLeft() + amountWidth() - detailLeft(), RowHeightMm));
    thisYear->setCaption(m_reportYear.trimmed());
    placeAmountText(QString::number(m_previous.year), font, ReportPageFrame::frameTextColor(),
                    sideLeft + PreviousLeft, top);
}

double IncomeStatementReport::topOf(const Line& line) const
{
    switch (line.kind) {
    case Line::Kind::Heading:
        return 0;
    case Line::Kind::AccountRow:
    case Line::Kind::GroupRow:
        // row is 1-based, so row 1 starts right under the heading strip.
        return HeadingHeightMm + RowHeightMm * (line.row - 1);
    case Line::Kind::DepositDifferences:
        return footerTop();
    case Line::Kind::Result:
        return footerTop() + kFooterRowMm;
    case Line::Kind::Total:
        return footerTop() + 2 * kFooterRowMm;
    }
    return 0;
}

void IncomeStatementReport::placeLine(const Line& line)
{
    const double sideLeft = line.side == Line::Side::Income ? IncomeLeft : ExpenseLeft;
    const double top = topOf(line);
    placeCaption(line, sideLeft, top);
    placeAmount(line, sideLeft, top);
    if (m_statement.compares())
        placePrevious(line, sideLeft, top);
    // A group's rule stands under its detail amounts, closing them off.
    const bool underDetail =
        line.kind == Line::Kind::GroupRow || line.column != Line::Column::Group;
    const double ruleLeft = sideLeft + (underDetail ? detailLeft() : groupLeft());
    if (line.ruleAbove)
        placeRule(ruleLeft, top);
    if (line.ruleBelow)
        placeRule(ruleLeft, top + RowHeightMm);
}

void IncomeStatementReport::placeCaption(const Line& line, double sideLeft, double top)
{
    if (line.caption.isEmpty())
        return;
    const bool heading = line.kind == Line::Kind::Heading;
    QFont font = ItemStyle::defaultFont(heading ? kHeadingPointSize : kPointSize, line.bold);
    font.setItalic(line.italic);
    // Each level indents by 3 mm, and that indent is taken off the width as well.
    const double indent = 3.0 * line.level;
    // Footer lines may use the detail column's room: they have no detail amount.
    const bool rowLine = line.kind == Line::Kind::AccountRow || line.kind == Line::Kind::GroupRow;
    const double nameWidth = m_statement.compares() ? CompareNameWidth : NameWidth;
    // Headings while comparing end 1 mm before the detail column, rows take the name width, and
    // other lines end 1 mm before the group column; for example, a level-2 row is the name width
    // less 6 mm.
    const double width = (heading && m_statement.compares() ? detailLeft() - 1
                          : rowLine                         ? nameWidth
                                                            : groupLeft() - 1) -
                         indent;
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(font);
    label->setColor(line.captionGrey ? ReportPageFrame::frameTextColor() : QColor(Qt::black));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(
        QRectF(sideLeft + indent, top, width, heading ? HeadingHeightMm : RowHeightMm));
    // Captions too wide for the box are cut and end in an ellipsis.
    label->setCaption(FittedText::fit(line.caption, font, width));
}

void IncomeStatementReport::placeAmount(const Line& line, double sideLeft, double top)
{
    // Nothing is placed for a line with no amount or with no column.
    if (!line.amount.present || line.column == Line::Column::None)
        return;
    const double left =
        sideLeft + (line.column == Line::Column::Group ? groupLeft() : detailLeft());
    placeAmountText(line.amount.text, ItemStyle::defaultFont(kPointSize, line.bold),
                    line.amountGrey ? ReportPageFrame::frameTextColor() : QColor(Qt::black), left,
                    top);
}

// Last year in one column: accounts grey as their detail amounts, groups and totals black.
void IncomeStatementReport::placePrevious(const Line& line, double sideLeft, double top)
{
    if (!line.previous.present || line.column == Line::Column::None)
        return;
    placeAmountText(line.previous.text, ItemStyle::defaultFont(kPointSize, line.bold),
                    line.amountGrey ? ReportPageFrame::frameTextColor() : QColor(Qt::black),
                    sideLeft + PreviousLeft, top);
}

void IncomeStatementReport::placeAmountText(const QString& text, const QFont& font,
                                            const QColor& colour, double left, double top)
{
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(font);
    label->setColor(colour);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Amounts are right-aligned in a box of the current amount width, so they end at the column's
    // right edge.
    label->setGeometry(QRectF(left, top, amountWidth(), RowHeightMm));
    label->setCaption(text);
}

// The short rule over an amount column, in the dark blue of the column headers.
void IncomeStatementReport::placeRule(double left, double y)
{
    ReportShape* rule = m_rules->take();
    rule->setKind(ReportShape::Kind::HorizontalLine);
    rule->setPen(ReportPageFrame::columnHeaderBackground(), 0.3);
    // The rule starts 2 mm into the column and ends at its right edge; its 1 mm box starts half a
    // millimetre above y.
    rule->setGeometry(QRectF(left + 2, y - 0.5, amountWidth() - 2, 1));
}
