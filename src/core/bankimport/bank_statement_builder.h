#pragma once

#include "core/bankimport/bank_statement.h"

#include <QList>
#include <QString>
#include <optional>

// Gathers the lines of a text export into one statement per account, in the order the
// accounts first appear. Text exports give no balance elements; where each line carries the
// balance after it, the opening and closing balances are worked out from the first and last
// line, and the statement can be checked like a camt.053 one.
class BankStatementBuilder
{
public:
    explicit BankStatementBuilder(const QString& format) : m_format(format) {}

    // `balanceAfter` is the account's balance after this line, when the export gives it.
    void add(const QString& ownIban, const BankEntry& entry, std::optional<qint64> balanceAfter);
    // Banks that list the newest line first: put each account's lines in date order.
    void putInDateOrder();
    QList<BankStatement> statements() const;

private:
    struct Account
    {
        BankStatement statement;
        QList<std::optional<qint64>> balances;
    };
    QString m_format;
    QList<Account> m_accounts;

    static void deriveBalances(const Account& account, BankStatement& statement);
};
