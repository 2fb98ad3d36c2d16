#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include "core/books/account_book.h"
#include "core/books/income_statement_line.h"

// The contents of the income and expenditure statement: the income groups 700-760 beside
// the expense groups 400-490, each group's accounts followed by its group line, account
// 901 on the side its balance belongs to, and the result. The totals are built from the
// stored group accounts alone. Every run starts from zero totals.
class IncomeStatement
{
public:
    using Line = IncomeStatementLine;
    static constexpr int IncomeRows = 40;
    static constexpr int ExpenseRows = 50;
    static constexpr int DepositDifferencesAccount = 901;

    // Fills the lines from the accounts as they stand. With CombinedGroup440 the accounts
    // 451-455 print under 440 and there is no 450 line.
    // With last year's accounts every line also carries last year's figure of the same line
    // (matched by account number, fixed lines by kind), and an account that printed last
    // year prints this year too, so both columns add up to their own totals.
    void toonsaldo(const AccountBook& accounts, bool CombinedGroup440,
                   const AccountBook* previous = nullptr);
    bool compares() const { return m_compares; }
    // Accounts that print even at zero from the next run on: those with a budget, where the
    // statement stands beside the budget.
    void showAlso(const QSet<int>& accounts) { m_alsoShown = accounts; }

    // Place one account on the income or the expense side at row `row` and move the row on
    // when it prints. `group` marks a group account, whose value counts in the side's total.
    void vulinveldinkomst(int& row, int account, bool group);
    void vulinvelduitgave(int& row, int account, bool group);

    const QList<Line>& lines() const { return m_lines; }
    // The lines of one side in print order.
    QList<Line> side(Line::Side side) const;

    Money incomeTotal() const { return m_incomeTotal; }
    Money expenseTotal() const { return m_expenseTotal; }
    // Income total minus expense total: a surplus when zero or above.
    Money result() const { return m_result; }
    Money grandTotal() const { return m_grandTotal; }

    // The accounts in calling order, group accounts included (income side, expense side).
    static QList<int> incomeAccounts();
    static QList<int> expenseAccounts(bool CombinedGroup440);
    static bool isGroupAccount(int account);

private:
    void place(Line::Side side, int& row, int account, bool group);
    void addHeading(Line::Side side, const QString& caption);
    void addDepositDifferences();
    void addResultAndTotals();
    void addFooterLine(Line::Side side, Line::Kind kind, int account, const QString& caption,
                       Money amount);
    void addTotal(Line::Side side);
    void takePrevious(const QList<Line>& lastYear);

    // Accounts that printed last year, with the name they had then.
    QHash<int, QString> m_shownLastYear;
    QSet<int> m_alsoShown;
    bool m_compares = false;
    bool m_depositIncomeLastYear = false;

    AccountBook m_accounts;
    QList<Line> m_lines;
    Money m_incomeTotal;
    Money m_expenseTotal;
    Money m_result;
    Money m_grandTotal;
};
