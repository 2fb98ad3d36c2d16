#pragma once

#include <QList>

#include "core/books/chart_point.h"
#include "core/result.h"

class AccountBook;
class DataModule;

// The budget's lines as the books give them: for each of the 33 income and 34 expense lines
// its name (the account's name cut to 30 characters, "Afschrijvingen" for the last expense
// line) and its actual figure (income negated, so it shows positive; the depreciation line
// the balance of the depreciation total).
struct BudgetLines
{
    static constexpr int IncomeLines = 33;
    static constexpr int ExpenseLines = 34;

    QList<ChartPoint> income;
    QList<ChartPoint> expenses;
    Result result;

    // Always exactly 33 and 34 lines: a line whose account is missing has no name and 0.
    static BudgetLines compute(const AccountBook& book);
    static BudgetLines read(DataModule& data);
};
