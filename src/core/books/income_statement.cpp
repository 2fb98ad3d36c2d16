/*
 * Builds the lines of the income and expenditure statement. Given last year's books, toonsaldo()
 * first builds last year's statement on a separate object to learn which accounts printed and on
 * which side 901 stood. It then resets the totals and places every account through place(). Next
 * come 901, the result and the totals. Finally it sorts income before expense and copies last
 * year's figures onto the matching lines.
 */
#include "core/books/income_statement.h"

#include <algorithm>

namespace {

// Both ends are included: range(761, 763) gives 761, 762 and 763.
QList<int> range(int first, int last)
{
    QList<int> accounts;
    for (int account = first; account <= last; ++account)
        accounts << account;
    return accounts;
}

// Account and group rows match by side and account; 901, the result and the totals by kind
// and side, the 901 line and the result also across sides.
QString keyOf(const IncomeStatementLine& line, bool withSide)
{
    // With withSide false the side becomes -1, so the 901 line, keyed "3/-1/901", matches
    // whichever side it stood on in either year.
    return QStringLiteral("%1/%2/%3")
        .arg(int(line.kind))
        .arg(withSide ? int(line.side) : -1)
        .arg(line.account);
}

bool crossesSides(IncomeStatementLine::Kind kind)
{
    return kind == IncomeStatementLine::Kind::DepositDifferences ||
           kind == IncomeStatementLine::Kind::Result;
}

StatementAmount negated(const StatementAmount& amount)
{
    return StatementAmount::number(-amount.value);
}
} // namespace

QList<int> IncomeStatement::incomeAccounts()
{
    QList<int> accounts;
    // Each group's five accounts come before the group itself: 701-705 and then 700, up to 751-755
    // and 750; group 760 has only three.
    for (int group = 700; group <= 750; group += 10)
        accounts << range(group + 1, group + 5) << group;
    accounts << range(761, 763) << 760;
    return accounts;
}

QList<int> IncomeStatement::expenseAccounts(bool CombinedGroup440)
{
    QList<int> accounts;
    for (int group = 400; group <= 430; group += 10)
        accounts << range(group + 1, group + 5) << group;
    // Combined, 441-445 and 451-455 both precede a single 440 line and 450 is left out; otherwise
    // 440 and 450 each follow their own five.
    if (CombinedGroup440)
        accounts << range(441, 445) << range(451, 455) << 440;
    else
        accounts << range(441, 445) << 440 << range(451, 455) << 450;
    accounts << range(461, 463) << 460 << range(491, 499) << 490;
    return accounts;
}

bool IncomeStatement::isGroupAccount(int account)
{
    // 400, 450 and 760 are groups; 770 is not, since it lies past 760.
    return account % 10 == 0 &&
           ((account >= 400 && account <= 490) || (account >= 700 && account <= 760));
}

void IncomeStatement::toonsaldo(const AccountBook& accounts, bool CombinedGroup440,
                                const AccountBook* previous)
{
    // Every call resets the comparison state, so a later call without previous no longer keeps
    // last year's accounts shown.
    m_compares = previous != nullptr;
    m_shownLastYear.clear();
    m_depositIncomeLastYear = false;
    IncomeStatement lastYear;
    if (previous) {
        // Last year's statement is built without a previous year and with no showAlso() accounts,
        // so its lines carry no previous figures.
        lastYear.toonsaldo(*previous, CombinedGroup440);
        for (const Line& line : lastYear.lines())
            if (line.kind == Line::Kind::AccountRow || line.kind == Line::Kind::GroupRow ||
                line.kind == Line::Kind::DepositDifferences)
                m_shownLastYear.insert(line.account, line.caption);
        for (const Line& line : lastYear.lines())
            if (line.kind == Line::Kind::DepositDifferences)
                m_depositIncomeLastYear = line.side == Line::Side::Income;
    }
    m_accounts = accounts;
    m_lines.clear();
    m_incomeTotal = Money();
    m_expenseTotal = Money();

    addHeading(Line::Side::Income, QStringLiteral("INKOMSTEN"));
    int row = 1;
    for (int account : incomeAccounts())
        vulinveldinkomst(row, account, isGroupAccount(account));

    addHeading(Line::Side::Expense, QStringLiteral("UITGAVEN"));
    row = 1;
    for (int account : expenseAccounts(CombinedGroup440))
        vulinvelduitgave(row, account, isGroupAccount(account));

    addDepositDifferences();
    addResultAndTotals();
    // Rows were placed side by side; print the income side first, each in its own order.
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const Line& a, const Line& b) {
        return a.side == Line::Side::Income && b.side == Line::Side::Expense;
    });
    if (previous)
        takePrevious(lastYear.lines());
}

void IncomeStatement::takePrevious(const QList<Line>& lastYear)
{
    QHash<QString, Line> previous;
    for (const Line& line : lastYear)
        previous.insert(keyOf(line, !crossesSides(line.kind)), line);
    for (Line& line : m_lines) {
        const auto match = previous.constFind(keyOf(line, !crossesSides(line.kind)));
        if (match == previous.constEnd())
            continue;
        // A counterpart from the other side is negated: last year's surplus of 50 stood on the
        // expense side, so this year's income-side shortfall line shows -50. Lines with no match
        // keep previous unset.
        line.previous = match->side == line.side ? match->amount : negated(match->amount);
    }
}

QList<IncomeStatement::Line> IncomeStatement::side(Line::Side side) const
{
    QList<Line> lines;
    for (const Line& line : m_lines)
        if (line.side == side)
            lines << line;
    return lines;
}

void IncomeStatement::vulinveldinkomst(int& row, int account, bool group)
{
    place(Line::Side::Income, row, account, group);
}

void IncomeStatement::vulinvelduitgave(int& row, int account, bool group)
{
    place(Line::Side::Expense, row, account, group);
}

void IncomeStatement::place(Line::Side side, int& row, int account, bool group)
{
    const AccountEntry entry = m_accounts.entry(account);
    // Income runs negative in the books and prints positive.
    const Money saldo = Money::fromEuros(entry.saldo);
    const Money value = side == Line::Side::Income ? -saldo : saldo;
    const bool zero = value.isZero();
    // Only group accounts add to the side's total; detail rows just print.
    if (group && !zero)
        (side == Line::Side::Income ? m_incomeTotal : m_expenseTotal) += value;
    // A zero account is left out unless it is marked Altijdtonen, printed last year, or is named
    // by showAlso(); a left-out account does not advance the row.
    if (zero && !entry.Altijdtonen && !m_shownLastYear.contains(account) &&
        !m_alsoShown.contains(account))
        return;
    const int lastRow = side == Line::Side::Income ? IncomeRows : ExpenseRows;
    // Past the side's last row an account still advances the row and, as a group, still counts in
    // the total, but gets no line.
    if (row <= lastRow) {
        Line line;
        line.side = side;
        line.kind = group ? Line::Kind::GroupRow : Line::Kind::AccountRow;
        line.row = row;
        line.level = group ? 0 : 1;
        line.account = account;
        // A renamed account shows its name of today; one removed since, the name it had.
        line.caption = m_accounts.contains(account) ? entry.Naam : m_shownLastYear.value(account);
        line.column = group ? Line::Column::Group : Line::Column::Detail;
        line.amount = StatementAmount::number(value);
        line.captionGrey = true;
        line.amountGrey = !group;
        line.ruleAbove = group && row > 1;
        m_lines << line;
    }
    ++row;
}

void IncomeStatement::addHeading(Line::Side side, const QString& caption)
{
    Line line;
    line.side = side;
    line.kind = Line::Kind::Heading;
    line.caption = caption;
    line.bold = true;
    line.italic = true;
    m_lines << line;
}

void IncomeStatement::addFooterLine(Line::Side side, Line::Kind kind, int account,
                                    const QString& caption, Money amount)
{
    Line line;
    line.side = side;
    line.kind = kind;
    line.account = account;
    line.caption = caption;
    line.column = Line::Column::Group;
    line.amount = StatementAmount::number(amount);
    m_lines << line;
}

void IncomeStatement::addDepositDifferences()
{
    const AccountEntry entry = m_accounts.entry(DepositDifferencesAccount);
    const Money saldo = Money::fromEuros(entry.saldo);
    // At zero it still prints when it printed last year, on the side it stood on then.
    if (saldo.isZero() && !m_shownLastYear.contains(DepositDifferencesAccount))
        return;
    // A positive balance goes to the expense side. A negative one goes to the income side negated,
    // so -30 prints as 30 income. The side's total grows by the printed amount.
    if (saldo > Money() || (saldo.isZero() && !m_depositIncomeLastYear)) {
        addFooterLine(Line::Side::Expense, Line::Kind::DepositDifferences,
                      DepositDifferencesAccount, entry.Naam, saldo);
        m_expenseTotal += saldo;
    } else {
        addFooterLine(Line::Side::Income, Line::Kind::DepositDifferences, DepositDifferencesAccount,
                      entry.Naam, -saldo);
        m_incomeTotal += -saldo;
    }
}

void IncomeStatement::addTotal(Line::Side side)
{
    Line line;
    line.side = side;
    line.kind = Line::Kind::Total;
    line.caption = QStringLiteral("TOTAAL");
    line.column = Line::Column::Group;
    line.amount = StatementAmount::money(m_grandTotal);
    line.bold = true;
    m_lines << line;
}

void IncomeStatement::addResultAndTotals()
{
    // The totals already include 901, so addDepositDifferences() must run first; a zero result
    // counts as a surplus.
    m_result = m_incomeTotal - m_expenseTotal;
    if (!m_result.isNegative()) {
        addFooterLine(Line::Side::Expense, Line::Kind::Result, 0,
                      QStringLiteral("Positief resultaat (Over)"), m_result);
        // The grand total is the larger side: with income 1000 and expenses 800, the surplus of
        // 200 prints under expenses and both TOTAAL lines show 1000.
        m_grandTotal = m_incomeTotal;
    } else {
        addFooterLine(Line::Side::Income, Line::Kind::Result, 0,
                      QStringLiteral("Negatief resultaat (Tekort)"), -m_result);
        m_grandTotal = m_expenseTotal;
    }
    addTotal(Line::Side::Income);
    addTotal(Line::Side::Expense);
}
