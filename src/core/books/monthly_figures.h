#pragma once

#include <QDate>
#include <QStringList>
#include <array>

#include "core/result.h"

class DataModule;

// The figures of "Grafiek 2": income and expenses per month for twelve columns from the
// month after `BookYearStartMonth`, their running means and the yearly means. Journal lines
// are summed by calendar month alone, whatever their year; an expense is a line to 401-499
// (depreciation included), an income a line from 701-763, so a cross posting counts nowhere.
struct MonthlyFigures
{
    static constexpr int Columns = 12;
    using Values = std::array<double, Columns>;

    // "jul 2024" ... "jun 2025": the year of the first journal line, one up after December.
    QStringList labels;
    // Per column, made absolute for the bars.
    Values income{};
    Values expenses{};
    // The running means after each column, absolute.
    Values incomeMean{};
    Values expenseMean{};
    // The year's totals divided by 12, with their signs.
    double yearlyIncomeMean = 0.0;
    double yearlyExpenseMean = 0.0;
    Result result;

    // Sums per calendar month (1-12), indexes 0-11.
    struct MonthSums
    {
        Values income{};
        Values expenses{};
    };

    // `bookYearStartMonth` counts from 0 (January); `firstYear` labels the first column.
    static MonthlyFigures compute(const MonthSums& sums, int bookYearStartMonth, int firstYear);
    // An empty journal has no first line: its columns carry `emptyJournalYear`.
    static MonthlyFigures read(DataModule& data, int bookYearStartMonth, int emptyJournalYear);
    static QString monthAbbreviation(int month);
};
