#pragma once

#include <QList>
#include <QString>

#include "core/money/money.h"
#include "core/result.h"

class Table;

// The 33 income and 34 expense amounts of a budget, as in a budget record's fields `ink01`
// ... `ink33` and `uit01` ... `uit34`. The record's other amount fields (`ink34` ... `ink40`,
// `uit35` ... `uit40`) are never read or written.
struct BudgetFigures
{
    QList<double> income = QList<double>(33, 0.0);
    QList<double> expenses = QList<double>(34, 0.0);

    // Added up line by line in whole cents.
    Money incomeTotal() const;
    Money expenseTotal() const;

    static QString incomeField(int line);  // 1-based: "ink01"
    static QString expenseField(int line); // 1-based: "uit01"

    // The figures of the table's current record; an empty field reads as 0.
    static BudgetFigures load(const Table& budgets, Result* result = nullptr);
    // Writes the figures into the current record and posts it.
    Result store(Table& budgets) const;
};
