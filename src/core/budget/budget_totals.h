#pragma once

#include <QString>

#include "core/money/money.h"

struct BudgetFigures;

// The totals under the budget window's columns. The larger of the two totals shows under
// both columns; the difference is a surplus when income covers the expenses, else a
// shortfall.
struct BudgetTotals
{
    Money incomeTotal;
    Money expenseTotal;
    Money shortfall;
    Money surplus;

    // Income covers the expenses (equal totals included).
    bool covered() const { return incomeTotal >= expenseTotal; }
    // The amount both "Totaal" boxes show.
    Money total() const { return covered() ? incomeTotal : expenseTotal; }
    // Beside "Negatief Saldo (tekort)": empty unless there is a shortfall.
    QString shortfallText() const;
    // Beside "Positief Saldo (over)": the surplus, 0.00 when there is a shortfall.
    QString surplusText() const;
    QString totalText() const;

    static BudgetTotals UpdateBudgetTotals(const BudgetFigures& figures);
};
