/*
 * Collects text-export lines per own IBAN and keeps, beside each account's entries, a list of the
 * balance after each line. The two lists have equal length and are reversed together. Call add for
 * every line, then putInDateOrder where needed, then statements, which copies each account and
 * works out its opening and closing balances.
 */
#include "core/bankimport/bank_statement_builder.h"

#include <algorithm>

void BankStatementBuilder::add(const QString& ownIban, const BankEntry& entry,
                               std::optional<qint64> balanceAfter)
{
    // Accounts are matched on the exact IBAN string, and a new account takes its currency from its
    // first line.
    auto account = std::find_if(m_accounts.begin(), m_accounts.end(),
                                [&](const Account& a) { return a.statement.ownIban == ownIban; });
    if (account == m_accounts.end()) {
        Account fresh;
        fresh.statement.format = m_format;
        fresh.statement.ownIban = ownIban;
        fresh.statement.currency = entry.currency;
        m_accounts.append(fresh);
        // Points at the account just appended; the earlier iterator was end() and may not survive
        // the append.
        account = m_accounts.end() - 1;
    }
    account->statement.entries.append(entry);
    account->balances.append(balanceAfter);
}

void BankStatementBuilder::putInDateOrder()
{
    for (Account& account : m_accounts) {
        QList<BankEntry>& entries = account.statement.entries;
        // Judged only by the first and last dates: lines dated 5th, 3rd and 1st are reversed,
        // while equal or ascending ends are left alone.
        if (entries.size() < 2 || entries.front().bookingDate <= entries.back().bookingDate)
            continue;
        std::reverse(entries.begin(), entries.end());
        std::reverse(account.balances.begin(), account.balances.end());
    }
}

void BankStatementBuilder::deriveBalances(const Account& account, BankStatement& statement)
{
    // Only the first and last balances are needed. A first line of +200.00 with a balance after it
    // of 1200.00 gives an opening balance of 1000.00, dated the day before that line.
    if (statement.entries.isEmpty() || !account.balances.front() || !account.balances.back())
        return;
    const BankEntry& first = statement.entries.front();
    statement.openingCents = *account.balances.front() - first.amountCents;
    statement.openingDate = first.bookingDate.addDays(-1);
    statement.closingCents = *account.balances.back();
    statement.closingDate = statement.entries.back().bookingDate;
    statement.balancesKnown = true;
}

QList<BankStatement> BankStatementBuilder::statements() const
{
    QList<BankStatement> statements;
    for (const Account& account : m_accounts) {
        BankStatement statement = account.statement;
        deriveBalances(account, statement);
        statements.append(statement);
    }
    return statements;
}
