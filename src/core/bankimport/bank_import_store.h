#pragma once

#include "core/bankimport/bank_import_rule.h"
#include "core/result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

class Database;

// The closing balance of the last statement read for a bank account, as the bank stated it.
struct BankClosingBalance
{
    qint64 cents = 0;
    QDate date;
};

// What the administration remembers of bank statements (tables bankafschriften, afschriftregels,
// bankrekeningen and bankafspraken): which files and lines were booked under which journal
// number, which IBAN is which bank account, and the treasurer's rules.
class BankImportStore
{
public:
    explicit BankImportStore(Database& db) : m_db(db) {}

    // The bank account 101-109 an IBAN is booked on; 0 when not chosen yet. An old ABN AMRO
    // account number finds the account of its IBAN.
    int accountFor(const QString& iban) const;
    // The first bank account 101-109 that no IBAN is linked to yet; 101 when all are.
    int firstUnlinkedAccount() const;
    Result mapAccount(const QString& iban, int account);

    // When the file with this hash was read before; invalid when never.
    QDateTime fileImportedAt(const QString& fileHash) const;
    bool lineImported(const QString& importKey) const;
    // The closing balance of the statement of this IBAN that ends last, leaving out the
    // statements read from the file with `ownFileHash`: a file compared with itself would
    // always seem to leave a gap.
    bool lastClosing(const QString& iban, BankClosingBalance* balance,
                     const QString& ownFileHash = QString()) const;
    // The account the last booked line from this counterparty went to; 0 when none.
    QMap<QString, int> lastAccountPerCounterparty() const;

    QList<BankImportRule> rules() const;
    Result addRule(const BankImportRule& rule);

    struct StoredStatement
    {
        QString fileHash;
        QString iban;
        int account = 0;
        qint64 openingCents = 0;
        QDate openingDate;
        qint64 closingCents = 0;
        QDate closingDate;
    };
    // Inside the caller's transaction.
    Result addStatement(const StoredStatement& statement, qint64* id);
    Result addLine(const QString& importKey, int journalNumber, qint64 statementId,
                   const QString& counterpartyIban, int account);

    static QString normalisedIban(const QString& iban);

private:
    Database& m_db;
};
