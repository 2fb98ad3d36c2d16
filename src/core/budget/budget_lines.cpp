/*
 * Builds the budget's lines from the same per-account lines as the income and expense bars, fixed
 * to 33 income and 34 expense entries, with depreciation kept as the last expense line.
 */
#include "core/budget/budget_lines.h"

#include "core/books/account_book.h"
#include "core/books/income_expense_bars.h"

namespace {
QList<ChartPoint> sized(QList<ChartPoint> lines, int count)
{
    lines.resize(count);
    return lines;
}
} // namespace

BudgetLines BudgetLines::compute(const AccountBook& book)
{
    // The same lines, in the same order, as the bars of "Grafiek 1".
    const IncomeExpenseBars all = IncomeExpenseBars::allLines(book);
    BudgetLines lines;
    lines.income = sized(all.income, IncomeLines);
    QList<ChartPoint> expenses = all.expenses;
    const ChartPoint depreciation = expenses.takeLast();
    expenses = sized(expenses, ExpenseLines - 1);
    expenses.append(depreciation);
    lines.expenses = expenses;
    return lines;
}

BudgetLines BudgetLines::read(DataModule& data)
{
    const AccountBook book = AccountBook::read(data);
    // An unreadable book still yields the full 33 and 34 blank lines, computed from an empty book,
    // with the read error carried in result.
    if (!book.readResult()) {
        BudgetLines failed = compute(AccountBook());
        failed.result = book.readResult();
        return failed;
    }
    return compute(book);
}
