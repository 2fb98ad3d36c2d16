#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include "core/annualaccounts/statement_columns_row.h"
#include "core/money/money.h"
#include "core/result.h"

class DataModule;
class IncomeStatement;
struct BudgetFigures;
struct BudgetLines;
struct PreviousYearBook;

// The income and expenditure statement of the year's accounts as one list, income first,
// with the columns "Realisatie <jaar>", "Begroting <jaar>" when the year has a budget and
// "Realisatie <jaar-1>" when last year's archive was read. Every column adds up on its own:
// an account prints when it has a figure in any of them.
struct IncomeStatementColumns
{
    QStringList heads;
    QList<StatementColumnsRow> rows;
    Result result;

    // More than one column: there is something to set this year's figures against.
    bool compares() const { return heads.size() > 1; }

    static IncomeStatementColumns build(DataModule& data, const QString& year, bool combined440,
                                        const PreviousYearBook& previous);

    // The budget of each account from the budget's lines, which follow the accounts in the
    // order of the budget window (the depreciation line is the account it shows).
    static QHash<int, Money> budgetByAccount(const BudgetLines& lines, const BudgetFigures& budget);
};
