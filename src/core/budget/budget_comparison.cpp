/*
 * Sets each budget line's stored figure beside the books' actual figure and, when a book is given,
 * last year's balance of the same account, producing the income and expense rows of a
 * BudgetComparison. Both build overloads run the shared helper once per side: income with sign -1
 * so its negative balances show positive, expenses with sign 1. The overload without last year
 * passes no book, so previousKnown stays false on every row.
 */
#include "core/budget/budget_comparison.h"

#include "core/books/account_book.h"
#include "core/books/chart_point.h"
#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"

namespace {
// `sign` turns a balance into the line's figure (income runs negative in the books).
QList<BudgetComparisonRow> compared(const QList<ChartPoint>& lines, const QList<double>& budget,
                                    const AccountBook* lastYear, double sign)
{
    QList<BudgetComparisonRow> rows;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const ChartPoint& line = lines.at(k);
        // A budget list shorter than the lines gives the later lines a budget of 0 instead of
        // reading past its end.
        BudgetComparisonRow row{line.label, k < budget.size() ? budget.at(k) : 0.0, line.value};
        // A line with account number 0 never gets a previous figure; only an account last year's
        // book contains is looked up.
        if (lastYear && line.account != 0 && lastYear->contains(line.account)) {
            row.previousKnown = true;
            row.previous = sign * lastYear->saldo(line.account);
        }
        // Only rows with all three figures at exactly 0 are dropped, so the kept rows close up in
        // order; for example budget 0, actual 0 and previous 150 still shows.
        if (row.budget != 0.0 || row.actual != 0.0 || row.previous != 0.0)
            rows.append(row);
    }
    return rows;
}
} // namespace

BudgetComparison BudgetComparison::build(const BudgetLines& lines, const BudgetFigures& budget)
{
    BudgetComparison comparison;
    comparison.income = compared(lines.income, budget.income, nullptr, -1.0);
    comparison.expenses = compared(lines.expenses, budget.expenses, nullptr, 1.0);
    return comparison;
}

BudgetComparison BudgetComparison::build(const BudgetLines& lines, const BudgetFigures& budget,
                                         const AccountBook& lastYear)
{
    BudgetComparison comparison;
    comparison.income = compared(lines.income, budget.income, &lastYear, -1.0);
    comparison.expenses = compared(lines.expenses, budget.expenses, &lastYear, 1.0);
    return comparison;
}
