#include "core/budget/budget_comparison_row.h"

#include "core/amount_format.h"

#include <cmath>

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
    return more() ? AmountFormat::format(difference()) : QString();
}

QString BudgetComparisonRow::lessText() const
{
    return more() ? QString() : AmountFormat::format(std::fabs(difference()));
}
