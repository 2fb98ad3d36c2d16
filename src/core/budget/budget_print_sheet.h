#pragma once

#include <QList>

#include "core/books/chart_point.h"
#include "core/budget/budget_totals.h"

struct BudgetFigures;
struct BudgetLines;

// What the budget print shows: per side the lines whose amount is above 0, closed up in
// order, the result line of the side that has one and the "TOTAAL" of both sides.
struct BudgetPrintSheet
{
    static constexpr const char* IncomeResultCaption = "Negatief Saldo (Tekort)";
    static constexpr const char* ExpenseResultCaption = "Positief Saldo (Over)";

    QList<ChartPoint> income;
    QList<ChartPoint> expenses;
    // Empty on the side without a result.
    QString incomeResult;
    QString expenseResult;
    // In the currency format.
    QString total;

    static BudgetPrintSheet build(const BudgetLines& lines, const BudgetFigures& figures);
};
