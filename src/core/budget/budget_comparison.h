#pragma once

#include <QList>

#include "core/budget/budget_comparison_row.h"

class AccountBook;
struct BudgetFigures;
struct BudgetLines;

// A stored budget set against the books, line by line. A line takes part when its budget or
// its actual figure is not 0; the lines that take part close up in order.
struct BudgetComparison
{
    QList<BudgetComparisonRow> income;
    QList<BudgetComparisonRow> expenses;

    static BudgetComparison build(const BudgetLines& lines, const BudgetFigures& budget);
    // With last year's actual figures beside, matched by account number: a line also takes
    // part when only last year has a figure.
    static BudgetComparison build(const BudgetLines& lines, const BudgetFigures& budget,
                                  const AccountBook& lastYear);

    // Where a progress report's chart stands below its table, in the report's design units
    // (a table row is 10 high), with `rows` the rows the table uses.
    static int incomeChartTop(int rows) { return 120 + 10 * (rows + 1); }
    static int incomeChartHeight(int rows) { return 702 - 10 * (rows + 1); }
    static int expenseChartTop(int rows) { return 121 + 10 * (rows + 1); }
    static int expenseChartHeight(int rows) { return 712 - 10 * (rows + 1); }
};
