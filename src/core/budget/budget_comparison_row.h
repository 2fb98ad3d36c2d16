#pragma once

#include <QString>

#include "core/money/money.h"

// One line of a budget set against the books: the difference is actual minus budget,
// "Meer" when it is 0 or more, otherwise "Minder" without its sign.
struct BudgetComparisonRow
{
    QString name;
    double budget = 0.0;
    double actual = 0.0;
    // Last year's actual figure of the same account, when last year's archive was read and
    // held the account.
    bool previousKnown = false;
    double previous = 0.0;

    // In whole cents, so a line that matches its budget is never a cent "Minder".
    Money difference() const { return Money::fromEuros(actual) - Money::fromEuros(budget); }
    bool more() const { return !difference().isNegative(); }
    QString budgetText() const;
    QString actualText() const;
    // Empty on the side the difference does not belong to.
    QString moreText() const;
    QString lessText() const;
};
