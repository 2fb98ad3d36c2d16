/*
 * Reads and writes the bank-import tables through prepared statements on the shared database
 * handle. IBANs pass through normalisedIban before every write and most lookups, so a value stored
 * by one method is found by another however the bank spaced or cased it. Amounts cross the
 * boundary as euros in the tables and cents in memory, converted by the helpers below.
 * addStatement and addLine only insert rows; the caller wraps them in its transaction and passes
 * the statement id from the first on to the second.
 */
#include "core/bankimport/bank_import_store.h"

#include "core/bankimport/old_abn_amro_account.h"

#include "core/store/database.h"
#include "core/store/statement.h"

#include <cmath>
#include <sqlite3.h>

namespace {

// llround rather than truncation, because a euro amount read back as a double is often a hair
// under its value: 19.99 * 100 gives 1998.999…, which rounds to 1999 cents where a cast would give
// 1998.
qint64 toCents(double euros)
{
    return qint64(std::llround(euros * 100.0));
}

double toEuros(qint64 cents)
{
    return double(cents) / 100.0;
}

// An invalid date is stored as an empty string, not as text that would not parse back.
QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

// Drops every whitespace character and upper-cases the rest, so "nl91 abna 0417 1643 00" and
// "NL91ABNA0417164300" give the same key.
QString BankImportStore::normalisedIban(const QString& iban)
{
    QString out;
    for (QChar c : iban)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

int BankImportStore::accountFor(const QString& iban) const
{
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT Rekening FROM bankrekeningen WHERE Iban = ?"));
    st.bind(1, normalisedIban(iban));
    // When the IBAN itself is not linked, an old ABN AMRO number is turned into its IBAN and that
    // is looked up in turn; an empty result from that conversion means no account, 0.
    if (st.step())
        return int(st.columnInt64(0));
    // An old ABN AMRO number is the account whose IBAN was linked already.
    const QString abnAmro = OldAbnAmroAccount::iban(iban);
    return abnAmro.isEmpty() ? 0 : accountFor(abnAmro);
}

int BankImportStore::firstUnlinkedAccount() const
{
    Statement st(m_db.handle(), QStringLiteral("SELECT DISTINCT Rekening FROM bankrekeningen"));
    QList<int> linked;
    while (st.step())
        linked << int(st.columnInt64(0));
    // Takes the lowest free number: with 101 and 102 linked it returns 103; with all nine linked
    // it falls back to 101.
    for (int account = 101; account <= 109; ++account)
        if (!linked.contains(account))
            return account;
    return 101;
}

Result BankImportStore::mapAccount(const QString& iban, int account)
{
    if (account < 101 || account > 109)
        return Result::failure(
            QStringLiteral("Rekening %1 is geen bankrekening (101 t/m 109).").arg(account));
    // OR REPLACE makes SQLite remove a row that clashes on a unique column instead of failing, so
    // linking an IBAN again need not end in an error.
    Statement st(m_db.handle(), QStringLiteral("INSERT OR REPLACE INTO bankrekeningen (Iban, "
                                               "Rekening) VALUES (?, ?)"));
    if (!st.bindAll({normalisedIban(iban), account}) || !st.run())
        return Result::failure(st.error());
    return Result::success();
}

QDateTime BankImportStore::fileImportedAt(const QString& fileHash) const
{
    // MIN over an aggregate always yields one row, NULL when no statement has this hash, which is
    // why the null check below and not the step result tells "never read"; MIN picks the first
    // time the file was read.
    Statement st(m_db.handle(), QStringLiteral("SELECT MIN(Ingelezen) FROM bankafschriften "
                                               "WHERE Bestandshash = ?"));
    st.bind(1, fileHash);
    if (!st.step() || st.columnIsNull(0))
        return {};
    return QDateTime::fromString(st.column(0).toString(), Qt::ISODate);
}

bool BankImportStore::lineImported(const QString& importKey) const
{
    Statement st(m_db.handle(), QStringLiteral("SELECT 1 FROM afschriftregels WHERE Sleutel = ?"));
    st.bind(1, importKey);
    return st.step();
}

bool BankImportStore::lastClosing(const QString& iban, BankClosingBalance* balance,
                                  const QString& ownFileHash) const
{
    // IS NOT, unlike <>, compares NULL as a value, so statements stored without a file hash are
    // still found. Ties on the end date go to the statement stored last.
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT Eindsaldo, Einddatum FROM bankafschriften WHERE Iban = ? "
                                "AND Bestandshash IS NOT ? "
                                "ORDER BY Einddatum DESC, AfschriftId DESC LIMIT 1"));
    st.bindAll({normalisedIban(iban), ownFileHash});
    if (!st.step())
        return false;
    balance->cents = toCents(st.columnDouble(0));
    balance->date = QDate::fromString(st.column(1).toString(), Qt::ISODate);
    return true;
}

QMap<QString, int> BankImportStore::lastAccountPerCounterparty() const
{
    QMap<QString, int> accounts;
    // Rows come in insertion order and each insert overwrites the key, so the map ends up with the
    // most recent account per counterparty. The keys are normalised, because addLine normalises
    // before storing.
    Statement st(m_db.handle(), QStringLiteral("SELECT TegenIban, Rekening FROM afschriftregels "
                                               "WHERE TegenIban <> '' AND Rekening > 0 "
                                               "ORDER BY rowid"));
    while (st.step())
        accounts.insert(st.column(0).toString(), int(st.columnInt64(1)));
    return accounts;
}

QList<BankImportRule> BankImportStore::rules() const
{
    QList<BankImportRule> rules;
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT AfspraakId, TegenIban, NaamBevat, TekstBevat, Rekening, "
                                "Prioriteit FROM bankafspraken ORDER BY Prioriteit, AfspraakId"));
    while (st.step()) {
        BankImportRule rule;
        rule.id = st.columnInt64(0);
        rule.counterpartyIban = st.column(1).toString();
        rule.nameContains = st.column(2).toString();
        rule.textContains = st.column(3).toString();
        rule.account = int(st.columnInt64(4));
        rule.priority = int(st.columnInt64(5));
        rules << rule;
    }
    return rules;
}

Result BankImportStore::addRule(const BankImportRule& rule)
{
    if (rule.isEmpty())
        return Result::failure(QStringLiteral("Een afspraak heeft een tegenrekening, een naam of "
                                              "een tekst nodig om op te herkennen."));
    Statement st(m_db.handle(),
                 QStringLiteral("INSERT INTO bankafspraken (TegenIban, NaamBevat, TekstBevat, "
                                "Rekening, Prioriteit) VALUES (?, ?, ?, ?, ?)"));
    if (!st.bindAll({normalisedIban(rule.counterpartyIban), rule.nameContains, rule.textContains,
                     rule.account, rule.priority}) ||
        !st.run())
        return Result::failure(st.error());
    return Result::success();
}

Result BankImportStore::addStatement(const StoredStatement& s, qint64* id)
{
    Statement st(m_db.handle(),
                 QStringLiteral("INSERT INTO bankafschriften (Bestandshash, Iban, Rekening, "
                                "Beginsaldo, Begindatum, Eindsaldo, Einddatum, Ingelezen) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!st.bindAll({s.fileHash, normalisedIban(s.iban), s.account, toEuros(s.openingCents),
                     isoDate(s.openingDate), toEuros(s.closingCents), isoDate(s.closingDate),
                     QDateTime::currentDateTime().toString(Qt::ISODate)}) ||
        !st.run())
        return Result::failure(st.error());
    *id = sqlite3_last_insert_rowid(m_db.handle());
    return Result::success();
}

Result BankImportStore::addLine(const QString& importKey, int journalNumber, qint64 statementId,
                                const QString& counterpartyIban, int account)
{
    Statement st(m_db.handle(), QStringLiteral("INSERT INTO afschriftregels (Sleutel, JrNr, "
                                               "AfschriftId, TegenIban, Rekening) VALUES "
                                               "(?, ?, ?, ?, ?)"));
    if (!st.bindAll(
            {importKey, journalNumber, statementId, normalisedIban(counterpartyIban), account}) ||
        !st.run())
        return Result::failure(st.error());
    return Result::success();
}
