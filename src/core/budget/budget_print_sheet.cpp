/*
 * Prepares the budget print from the lines and the stored figures: each side's lines with an
 * amount above 0, the single surplus or shortfall line, and the grand total, all taken from
 * BudgetTotals.
 */
#include "core/budget/budget_print_sheet.h"

#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"

namespace {
// Lines at 0 or below are left out and the following ones move up.
QList<ChartPoint> printed(const QList<ChartPoint>& lines, const QList<double>& amounts)
{
    QList<ChartPoint> rows;
    for (qsizetype k = 0; k < amounts.size(); ++k)
        if (amounts.at(k) > 0)
            rows.append({k < lines.size() ? lines.at(k).label : QString(), amounts.at(k)});
    return rows;
}
} // namespace

BudgetPrintSheet BudgetPrintSheet::build(const BudgetLines& lines, const BudgetFigures& figures)
{
    const BudgetTotals totals = BudgetTotals::UpdateBudgetTotals(figures);
    BudgetPrintSheet sheet;
    sheet.income = printed(lines.income, figures.income);
    sheet.expenses = printed(lines.expenses, figures.expenses);
    // Only one result is set. When income covers the expenses (equal totals included) the surplus
    // goes on the expense side, otherwise the shortfall goes on the income side, and the other
    // side stays empty.
    if (totals.covered())
        sheet.expenseResult = totals.surplus.format();
    else
        sheet.incomeResult = totals.shortfall.format();
    sheet.total = totals.total().currency();
    return sheet;
}
