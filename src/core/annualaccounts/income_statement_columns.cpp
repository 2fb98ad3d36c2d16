/*
 * Builds the columns of the income statement. It reads the books and the year's budget and maps
 * the budget lines onto accounts. IncomeStatement then lays out the lines with their realised and
 * previous-year figures. Last, BudgetColumn computes a budget figure for each line from the budget
 * per account. Accounts with a non-zero budget are shown even without postings, and the budget and
 * previous-year columns exist only when each was found.
 */
#include "core/annualaccounts/income_statement_columns.h"

#include "core/annualaccounts/budget_of_year.h"
#include "core/books/account_book.h"
#include "core/books/income_statement.h"
#include "core/books/previous_year_book.h"
#include "core/budget/budget_lines.h"

#include <QSet>

namespace {
using Line = IncomeStatementLine;

// The group line an account counts under; with the combined group 440 the accounts
// 451-455 count under 440.
int groupOf(int account, bool combined440)
{
    // Example: 457 belongs to group 450. Without the combined group 453 belongs to 450, and with
    // it to 440.
    if (combined440 && account >= 451 && account <= 455)
        return 440;
    return account / 10 * 10;
}

// The budget set against the statement's lines, each side adding up like the statement.
class BudgetColumn
{
public:
    BudgetColumn(const QHash<int, Money>& byAccount, bool combined440)
        : m_byAccount(byAccount), m_combined440(combined440)
    {
        // The depreciation line is budgeted on its group account; it counts all the same.
        for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
            (it.key() >= 700 ? m_income : m_expenses) += it.value();
    }

    Money of(const Line& line) const
    {
        const Money result = m_income - m_expenses;
        switch (line.kind) {
        case Line::Kind::AccountRow:
            return m_byAccount.value(line.account);
        case Line::Kind::GroupRow:
            return groupTotal(line.account);
        case Line::Kind::Result:
            // The sign flips on the income side, so a deficit shows there as a positive figure.
            return line.side == Line::Side::Expense ? result : -result;
        // Example: income 1000 and expenses 800 give a result of 200 on the expense side, so each
        // side totals 1000. With expenses of 1200, the result of -200 sits on the income side and
        // each side totals 1200.
        case Line::Kind::Total:
            // The side's own sum: its groups and, on the side that holds it, the result.
            return m_resultOnExpenseSide ? m_income : m_expenses;
        default:
            return Money();
        }
    }
    void setResultSide(bool expenseSide) { m_resultOnExpenseSide = expenseSide; }

private:
    Money groupTotal(int group) const
    {
        // The group account's own budget plus the budget of every non-group account that groupOf
        // places under the group.
        Money total = m_byAccount.value(group);
        for (auto it = m_byAccount.cbegin(); it != m_byAccount.cend(); ++it)
            if (!IncomeStatement::isGroupAccount(it.key()) &&
                groupOf(it.key(), m_combined440) == group)
                total += it.value();
        return total;
    }

    QHash<int, Money> m_byAccount;
    bool m_combined440;
    Money m_income;
    Money m_expenses;
    bool m_resultOnExpenseSide = true;
};

StatementColumnsRow::Kind kindOf(Line::Kind kind)
{
    switch (kind) {
    case Line::Kind::Heading:
        return StatementColumnsRow::Kind::Heading;
    case Line::Kind::AccountRow:
        return StatementColumnsRow::Kind::Account;
    case Line::Kind::GroupRow:
        return StatementColumnsRow::Kind::Group;
    case Line::Kind::Total:
        return StatementColumnsRow::Kind::Total;
    // Every other kind, the result line included, prints as a footer.
    default:
        return StatementColumnsRow::Kind::Footer;
    }
}

QString budgetText(const Line& line, const BudgetColumn& budget)
{
    // Headings and the deposit-differences line carry no budget. Totals print in money form and
    // other lines as plain numbers.
    if (line.kind == Line::Kind::Heading || line.kind == Line::Kind::DepositDifferences)
        return QString();
    const Money value = budget.of(line);
    return line.kind == Line::Kind::Total ? StatementAmount::money(value).text
                                          : StatementAmount::number(value).text;
}
} // namespace

QHash<int, Money> IncomeStatementColumns::budgetByAccount(const BudgetLines& lines,
                                                          const BudgetFigures& budget)
{
    QHash<int, Money> byAccount;
    const auto take = [&byAccount](const QList<ChartPoint>& points, const QList<double>& figures) {
        // Lines and figures pair by position up to the end of the shorter list. Lines without an
        // account are skipped, and lines on the same account add up.
        for (qsizetype k = 0; k < points.size() && k < figures.size(); ++k)
            if (points.at(k).account != 0)
                byAccount[points.at(k).account] += Money::fromEuros(figures.at(k));
    };
    take(lines.income, budget.income);
    take(lines.expenses, budget.expenses);
    return byAccount;
}

IncomeStatementColumns IncomeStatementColumns::build(DataModule& data, const QString& year,
                                                     bool combined440,
                                                     const PreviousYearBook& previous)
{
    IncomeStatementColumns columns;
    const AccountBook book = AccountBook::read(data);
    if (!(columns.result = book.readResult()))
        return columns;
    const BudgetOfYear budget = BudgetOfYear::read(data, year);
    if (!(columns.result = budget.result))
        return columns;
    const QHash<int, Money> byAccount =
        budget.found ? budgetByAccount(BudgetLines::compute(book), budget.figures)
                     : QHash<int, Money>();

    IncomeStatement statement;
    QSet<int> budgeted;
    for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
        if (!it.value().isZero())
            budgeted.insert(it.key());
    // Only accounts with a non-zero budget are added, so an empty budget shows nothing extra.
    statement.showAlso(budgeted);
    statement.toonsaldo(book, combined440, previous.found ? &previous.book : nullptr);

    const QString shownYear = year.trimmed();
    columns.heads << QStringLiteral("Realisatie %1").arg(shownYear);
    if (budget.found)
        columns.heads << QStringLiteral("Begroting %1").arg(shownYear);
    if (previous.found)
        columns.heads << QStringLiteral("Realisatie %1").arg(previous.year);

    BudgetColumn budgetColumn(byAccount, combined440);
    // A zero result counts as lying on the expense side.
    budgetColumn.setResultSide(statement.result() >= Money());
    for (const Line& line : statement.lines()) {
        StatementColumnsRow row;
        row.kind = kindOf(line.kind);
        row.caption = line.caption;
        row.level = line.level;
        row.bold = line.bold || line.kind == Line::Kind::GroupRow;
        // Each row holds one text per head, in the same order as the heads, so the optional
        // columns are appended under the same conditions as their heads.
        row.amounts << (line.amount.present ? line.amount.text : QString());
        if (budget.found)
            row.amounts << budgetText(line, budgetColumn);
        if (previous.found)
            row.amounts << (line.previous.present ? line.previous.text : QString());
        columns.rows << row;
    }
    return columns;
}
