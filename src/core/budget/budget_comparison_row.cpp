/*
 * Turns a comparison row's figures into display text, splitting the difference over a "more" and a
 * "less" column.
 */
#include "core/budget/budget_comparison_row.h"

#include "core/amount_format.h"

QString BudgetComparisonRow::budgetText() const
{
    return AmountFormat::format(budget);
}

QString BudgetComparisonRow::actualText() const
{
    return AmountFormat::format(actual);
}

QString BudgetComparisonRow::moreText() const
{
    return more() ? difference().format() : QString();
}

QString BudgetComparisonRow::lessText() const
{
    // Both texts test the same more(), so exactly one is non-empty; for example actual 80 and
    // budget 100 give a difference of -20 and lessText shows it as 20.
    return more() ? QString() : difference().abs().format();
}
