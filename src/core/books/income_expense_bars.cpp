#include "core/books/income_expense_bars.h"

#include "core/books/account_book.h"

#include <algorithm>
#include <span>

namespace {
struct Group
{
    int first;
    int count;
};

constexpr Group kIncomeGroups[] = {{701, 5}, {711, 5}, {721, 5}, {731, 5},
                                   {741, 5}, {751, 5}, {761, 3}};
constexpr Group kExpenseGroups[] = {{401, 5}, {411, 5}, {421, 5}, {431, 5},
                                    {441, 5}, {451, 5}, {461, 3}};

// The position of the first account numbered `from` or higher (a nearest-key search).
qsizetype nearest(const QList<int>& numbers, int from)
{
    return std::lower_bound(numbers.begin(), numbers.end(), from) - numbers.begin();
}

// Each group starts at the first account found for its number and steps through the
// following accounts, as the cursor did; past the last account nothing more is read.
QList<ChartPoint> linesOf(const AccountBook& book, const QList<int>& numbers,
                          std::span<const Group> groups, double sign)
{
    QList<ChartPoint> lines;
    for (const Group& group : groups) {
        for (qsizetype at = nearest(numbers, group.first), taken = 0;
             taken < group.count && at < numbers.size(); ++at, ++taken) {
            const AccountEntry entry = book.entry(numbers.at(at));
            lines.append({entry.Naam.left(IncomeExpenseBars::LabelCharacters), sign * entry.saldo,
                          entry.Nummer});
        }
    }
    return lines;
}

// Exactly 0 only: a balance of a tenth of a cent still gets its bar.
QList<ChartPoint> withoutZeros(const QList<ChartPoint>& lines)
{
    QList<ChartPoint> kept;
    for (const ChartPoint& line : lines)
        if (line.value != 0.0)
            kept.append(line);
    return kept;
}
} // namespace

IncomeExpenseBars IncomeExpenseBars::allLines(const AccountBook& book)
{
    QList<int> numbers = book.numbers();
    std::sort(numbers.begin(), numbers.end());
    IncomeExpenseBars lines;
    lines.income = linesOf(book, numbers, kIncomeGroups, -1.0);
    lines.expenses = linesOf(book, numbers, kExpenseGroups, 1.0);
    const qsizetype depreciation = nearest(numbers, DepreciationFrom);
    const bool found = depreciation < numbers.size();
    lines.expenses.append({QString::fromLatin1(DepreciationLabel),
                           found ? book.saldo(numbers.at(depreciation)) : 0.0,
                           found ? numbers.at(depreciation) : 0});
    return lines;
}

IncomeExpenseBars IncomeExpenseBars::compute(const AccountBook& book)
{
    IncomeExpenseBars bars = allLines(book);
    bars.income = withoutZeros(bars.income);
    bars.expenses = withoutZeros(bars.expenses);
    return bars;
}

IncomeExpenseBars IncomeExpenseBars::read(DataModule& data)
{
    const AccountBook book = AccountBook::read(data);
    if (!book.readResult()) {
        IncomeExpenseBars failed;
        failed.result = book.readResult();
        return failed;
    }
    return compute(book);
}
