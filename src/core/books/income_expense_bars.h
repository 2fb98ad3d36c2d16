#pragma once

#include <QList>

#include "core/books/chart_point.h"
#include "core/result.h"

class AccountBook;
class DataModule;

// The bars of "Grafiek 1": the balance of every income account (negated, so income is
// positive) and of every expense account, in the chart's order, with the depreciation total
// as the last expense bar. Accounts whose value is exactly 0 get no bar.
struct IncomeExpenseBars
{
    static constexpr int IncomeLines = 33;
    static constexpr int ExpenseLines = 34;
    static constexpr int LabelCharacters = 30;
    static constexpr const char* DepreciationLabel = "Afschrijvingen";
    // The depreciation bar shows the first account at or above this number.
    static constexpr int DepreciationFrom = 470;

    QList<ChartPoint> income;
    QList<ChartPoint> expenses;
    Result result;

    static IncomeExpenseBars compute(const AccountBook& book);
    // Every line, zeros included: the budget lines 1 ... 33 and 1 ... 34 in the same order.
    static IncomeExpenseBars allLines(const AccountBook& book);
    static IncomeExpenseBars read(DataModule& data);
};
