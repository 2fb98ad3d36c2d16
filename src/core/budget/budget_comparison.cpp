#include "core/budget/budget_comparison.h"

#include "core/books/chart_point.h"
#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"

namespace {
QList<BudgetComparisonRow> compared(const QList<ChartPoint>& lines, const QList<double>& budget)
{
    QList<BudgetComparisonRow> rows;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const double planned = k < budget.size() ? budget.at(k) : 0.0;
        const double actual = lines.at(k).value;
        if (planned != 0.0 || actual != 0.0)
            rows.append({lines.at(k).label, planned, actual});
    }
    return rows;
}
} // namespace

BudgetComparison BudgetComparison::build(const BudgetLines& lines, const BudgetFigures& budget)
{
    BudgetComparison comparison;
    comparison.income = compared(lines.income, budget.income);
    comparison.expenses = compared(lines.expenses, budget.expenses);
    return comparison;
}
