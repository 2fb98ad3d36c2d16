/*
 * Prepares books for bank-import tests and builds camt.053 files that should match them. setUp
 * must run first: it inserts two members, posts three open items, records one direct-debit run
 * with a single line, and adds a bank rule. The entry builders then describe bank lines that link
 * to those records by IBAN, end-to-end id or batch id. statement() wraps entries in a version 02
 * file for the own account and computes a closing balance that agrees with them.
 */
#pragma once

#include <QDate>
#include <QString>

#include "bank_files.h"
#include "core/collection/direct_debit_sequence.h"
#include "core/collection/pain008_writer.h"
#include "core/data/data_module.h"
#include "core/entry/entry_posting.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"

// Books for the bank import tests: members with an IBAN, open items, one collection run of
// our own, and camt.053 files whose balances add up.
namespace BankImportBooks {

inline const QString kOwnIban = QStringLiteral("NL02RABO0123456789");
inline const QString kJansen = QStringLiteral("NL91ABNA0417164300");
inline const QString kPietersen = QStringLiteral("NL20INGB0001234567");
// Message id of the recorded run. fromOurRun derives the batch's payment information id from it,
// so the run row and the batch credit stay linked.
inline const QString kRunMessageId = QStringLiteral("FDXRUN1");
// Stored in the run line and repeated in both the batch credit and the returned debit; this is how
// those bank lines point back to the member.
inline const QString kPietersenEndToEnd = QStringLiteral("LID2-2024-01");

// Values are bound positionally; returns false when binding or running fails.
inline bool exec(DataModule& data, const QString& sql, const QVariantList& values = {})
{
    Statement st(data.Database1.handle(), sql);
    return st.bindAll(values) && st.run();
}

inline qint64 addMember(DataModule& data, const QString& first, const QString& name,
                        const QString& iban)
{
    exec(data, QStringLiteral("INSERT INTO leden (Naam, Voornaam, BankGiro) VALUES (?, ?, ?)"),
         {name, first, iban});
    // The number is read back by surname; 0 when the select yields no row.
    Statement st(data.Database1.handle(), QStringLiteral("SELECT LidNr FROM leden WHERE Naam = ?"));
    st.bind(1, name);
    const qint64 number = st.step() ? st.columnInt64(0) : 0;
    // The insert bypasses the member table model, so it is told to reload.
    data.ledentabel.rowsChangedExternally();
    return number;
}

inline int openItemCount(DataModule& data, const QString& table)
{
    // The table name is spliced into the SQL rather than bound; -1 when the query yields no row.
    Statement st(data.Database1.handle(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return st.step() ? int(st.columnInt64(0)) : -1;
}

inline QVariant scalar(DataModule& data, const QString& sql, const QVariantList& values = {})
{
    Statement st(data.Database1.handle(), sql);
    st.bindAll(values);
    // Returns a null QVariant when no row comes back.
    return st.step() ? st.column(0) : QVariant();
}

// Jansen (member 1) pays by transfer; Pietersen (member 2) was collected in run 1 for
// January: an open receivable and the January flag set. An advertiser owes 50.00 and the
// printer is owed 120.00; bank costs go to 405 by a rule.
inline void setUp(DataModule& data, Ledger& ledger)
{
    addMember(data, QStringLiteral("Jan"), QStringLiteral("Jansen"), kJansen);
    const qint64 pietersen =
        addMember(data, QStringLiteral("Piet"), QStringLiteral("Pietersen"), kPietersen);
    EntryPosting posting(data, ledger);
    const QDate date(2024, 1, 1);
    // The journal number of this posting is stored in the run line's JrNr, tying the collected
    // item to the run.
    const Result collected =
        posting.postIncome(701, 211, QStringLiteral("Incasso 01-2024 Pietersen"), date, 30.0);
    exec(data,
         QStringLiteral("INSERT INTO incassoruns (RunId, MsgId, Aangemaakt, Incassodatum, "
                        "Maanden, Status, Totaal, Aantal) VALUES (1, ?, '2024-01-01T10:00:00', "
                        "'2024-01-05', '01', 'actief', 30, 1)"),
         {kRunMessageId});
    exec(data,
         QStringLiteral("INSERT INTO incassoregels (RunId, LidNr, Kenmerk, EndToEndId, "
                        "Volgorde, Bedrag, Maanden, JrNr, Status) VALUES (1, ?, 'LID2', ?, "
                        "'RCUR', 30, '01', ?, 'actief')"),
         {pietersen, kPietersenEndToEnd, collected.lastJournalNumber});
    // Marks the collected month as paid, as a finished collection would.
    exec(data, QStringLiteral("UPDATE leden SET Jan = 1 WHERE LidNr = ?"), {pietersen});
    posting.postIncome(702, 211, QStringLiteral("Advertentie Bakkerij Smit"), date, 50.0);
    posting.postExpense(201, 403, QStringLiteral("Drukkerij Vries factuur 12"), date, 120.0, false);
    // An empty TegenIban plus name and text filters send matching lines to account 405 with
    // priority 1.
    exec(data, QStringLiteral("INSERT INTO bankafspraken (TegenIban, NaamBevat, TekstBevat, "
                              "Rekening, Prioriteit) VALUES ('', 'Rabobank', 'kosten', 405, 1)"));
    data.ledentabel.rowsChangedExternally();
}

inline BankFiles::CamtEntry entry(const QString& name, const QString& iban, const QString& text,
                                  const QString& amount, bool credit,
                                  const QString& date = QStringLiteral("2024-01-02"))
{
    BankFiles::CamtEntry e;
    e.amount = amount;
    e.credit = credit;
    e.date = date;
    // Only the first detail is overridden; entries keep exactly one detail.
    e.details.front().name = name;
    e.details.front().iban = iban;
    e.details.front().text = text;
    return e;
}

inline QString centsText(qint64 cents)
{
    // The cents are split into whole units and a zero-padded remainder: -1250 gives "-12.50" and 5
    // gives "0.05".
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(cents) / 100)
        .arg(qAbs(cents) % 100, 2, 10, QLatin1Char('0'));
}

// A statement of our own account from `openingCents` whose closing balance adds up.
inline QByteArray statement(const QList<BankFiles::CamtEntry>& entries, qint64 openingCents = 10000,
                            qint64 closingShift = 0)
{
    BankFiles::CamtStatement s;
    s.iban = kOwnIban;
    s.entries = entries;
    qint64 closing = openingCents;
    for (const BankFiles::CamtEntry& e : entries) {
        // Adding 0.5 before truncation rounds positive amounts to the nearest cent, so "12.50"
        // gives 1250 even if the double is slightly off.
        const qint64 cents = qint64(e.amount.toDouble() * 100.0 + 0.5);
        // For dayOne() from 10000: +4500 +5000 -500 +1250 gives 20250, so the closing balance is
        // "202.50".
        closing += (e.credit ? cents : -cents);
    }
    s.opening = centsText(openingCents);
    // A non-zero closingShift yields a statement whose balances do not add up.
    s.closing = centsText(closing + closingShift);
    return BankFiles::camt(s, QStringLiteral("02"));
}

// The four lines of the first statement: a member's contribution, the advertiser's payment,
// bank costs and a stranger.
inline QList<BankFiles::CamtEntry> dayOne()
{
    return {entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie januari"),
                  QStringLiteral("45.00"), true),
            entry(QStringLiteral("Bakkerij Smit"), QStringLiteral("NL39RABO0300065264"),
                  QStringLiteral("advertentie"), QStringLiteral("50.00"), true),
            entry(QStringLiteral("Rabobank"), QString(), QStringLiteral("kosten januari"),
                  QStringLiteral("5.00"), false),
            entry(QStringLiteral("Onbekende BV"), QStringLiteral("NL44RABO0123456789"),
                  QStringLiteral("bestelling"), QStringLiteral("12.50"), true)};
}

// The credit of our own collection run's batch, with Pietersen's line in it.
inline BankFiles::CamtEntry fromOurRun()
{
    BankFiles::CamtEntry e = entry(QStringLiteral("Vereniging"), QString(),
                                   QStringLiteral("SEPA batch"), QStringLiteral("30.00"), true);
    // Recurring matches the RCUR sequence stored in the run line.
    e.batchId = Pain008Writer::paymentInfoId(kRunMessageId, DirectDebitSequence::Recurring);
    e.details.front().endToEnd = kPietersenEndToEnd;
    return e;
}

// Pietersen's collected contribution coming back: account blocked.
inline BankFiles::CamtEntry pietersenReturned()
{
    BankFiles::CamtEntry e = entry(QStringLiteral("P. Pietersen"), kPietersen,
                                   QStringLiteral("contributie"), QStringLiteral("30.00"), false);
    // A reversed debit counts as money paid to us, so camtTx writes the member as Dbtr; AC06 is
    // the return code carried in RtrInf.
    e.reversal = true;
    e.details.front().returnReason = QStringLiteral("AC06");
    e.details.front().endToEnd = kPietersenEndToEnd;
    return e;
}

} // namespace BankImportBooks
