#pragma once

#include <QHash>
#include <QList>

#include "core/books/account_book.h"
#include "core/books/balance_sheet_line.h"

// The contents of the balance sheet: the balance accounts in a DEBET and a CREDIT column,
// the result as the difference of the two, and the old and new equity. It holds no layout;
// the report places the lines in the order given. Every run starts from zero totals, so
// printing twice gives the same figures.
class BalanceSheet
{
public:
    static constexpr int EquityAccount = 70;

    // Fills the lines from the accounts as they stand. With last year's accounts every line
    // also carries the figures last year's sheet printed on the same line (matched by account
    // number, fixed lines by their place), and an account that printed last year prints this
    // year too, so both columns add up to their own totals.
    void toonsaldo(const AccountBook& accounts, const AccountBook* previous = nullptr);
    bool compares() const { return m_compares; }

    const QList<BalanceSheetLine>& lines() const { return m_lines; }
    QList<BalanceSheetLine> detailLines() const;
    QList<BalanceSheetLine> summaryLines() const;

    Money debitTotal() const { return m_debitTotal; }
    Money creditTotal() const { return m_creditTotal; }
    // Debit total minus credit total: a profit when zero or above.
    Money result() const { return m_result; }
    Money grandTotal() const { return m_grandTotal; }
    Money oldEquity() const { return m_oldEquity; }
    Money newEquity() const { return m_newEquity; }

private:
    void addColumnHeads();
    void addOldEquity();
    void addSection(int heading, int firstAccount, int lastAccount);
    void addDebtsSection();
    void addHeading(int account, const QString& caption);
    void addAccountRow(int account);
    void addResultAndTotals();
    void addSummary();
    void addSummaryLine(int account, const QString& caption, Money amount);
    QString equityName() const;
    void takePrevious(const QList<BalanceSheetLine>& lastYear);

    // Accounts that printed last year, with the name they had then.
    QHash<int, QString> m_shownLastYear;
    bool m_compares = false;

    AccountBook m_accounts;
    QList<BalanceSheetLine> m_lines;
    Money m_debitTotal;
    Money m_creditTotal;
    Money m_result;
    Money m_grandTotal;
    Money m_oldEquity;
    Money m_newEquity;
};
