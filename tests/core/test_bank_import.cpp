/*
 * Tests BankImport from start to finish on a temporary administration: creating its tables,
 * proposing bookings for each kind of bank line, booking the ticked lines all at once, and
 * recognising lines imported before. It also covers reversing a direct-debit return, balance
 * checks and remembered choices, plus the claim bookkeeping of BankProposer and the journal
 * descriptions of BankDescription on their own. Books bundles an administration seeded by
 * BankImportBooks::setUp with a BankImport on it. Tests that re-import build a second BankImport
 * on the same data and ledger, so each later read sees what the earlier book stored. Statements
 * and entries come from the BankImportBooks helpers.
 */
#include <QTest>

#include "../support/bank_import_books.h"
#include "../support/temp_administration.h"
#include "core/bankimport/bank_description.h"
#include "core/bankimport/bank_import.h"
#include "core/bankimport/bank_import_store.h"
#include "core/bankimport/bank_proposer.h"
#include "core/bankimport/imported_statement_balances.h"
#include "core/collection/direct_debit_sequence.h"
#include "core/collection/pain008_writer.h"
#include "core/data/administration_extensions.h"

// Declared so CamtEntry can be a column type in proposals_data.
Q_DECLARE_METATYPE(BankFiles::CamtEntry)

using namespace BankImportBooks;
using Kind = BankProposal::Kind;

namespace {

// The test fixture: a temporary administration, and one BankImport bound to that administration's
// data and ledger.
struct Books
{
    TempAdministration adm;
    // Declared after adm, so it is constructed once the administration it refers to exists.
    BankImport import{adm.data, adm.ledger};

    // Seeds the books only after both members exist.
    Books() { BankImportBooks::setUp(adm.data, adm.ledger); }

    // Reads a file, maps every IBAN the import does not know to account 101, and then proposes
    // bookings. A read that fails stops before any mapping or proposing.
    bool read(const QByteArray& bytes)
    {
        if (!import.readBytes(bytes))
            return false;
        for (const QString& iban : import.unmappedIbans())
            import.mapIban(iban, 101);
        import.propose(QStringLiteral("Vereniging"));
        return true;
    }
    // Books with the two confirmations unset by default, so a statement that does not add up or
    // that repeats an earlier one makes book fail.
    Result book(bool unbalanced = false, bool repeats = false)
    {
        BankImport::BookOptions options;
        options.confirmedUnbalanced = unbalanced;
        options.confirmedRepeats = repeats;
        return import.book(options);
    }
    int journalLines() { return adm.data.journaaltabel.unfilteredCount(); }
    // Counts the stored bank-line keys; the tests below expect one row per booked line.
    int keys()
    {
        return scalar(adm.data, QStringLiteral("SELECT COUNT(*) FROM afschriftregels")).toInt();
    }
};

} // namespace

class TestBankImport : public QObject
{
    Q_OBJECT
private slots:
    void tablesAreAddedOnce();
    void proposals_data();
    void proposals();
    void openItemGoesToOneLineOnly();
    void receivableAndPayableWithTheSameRowIdAreClaimedApart();
    void booksEveryTickedLineInOneTransaction();
    void failingLineBooksNothing();
    void sameFileAgainAddsNothing();
    void overlappingFileAddsOnlyTheNewDays();
    void twoIdenticalLinesAreBothBooked();
    void returnReopensTheReceivableAndClearsTheMonth();
    void unbalancedStatementWaitsForConfirmation();
    void openingDifferingFromLastClosingIsFlagged();
    void rememberedChoiceProposesNextTime();
    void descriptionFitsTheJournal_data();
    void descriptionFitsTheJournal();
};

// Each of the four bank tables must occur exactly once in sqlite_master of a new administration,
// and the administration must report itself complete.
void TestBankImport::tablesAreAddedOnce()
{
    TempAdministration adm;
    QVERIFY(AdministrationExtensions::isComplete(adm.data.Database1));
    for (const char* table :
         {"bankafschriften", "afschriftregels", "bankrekeningen", "bankafspraken"})
        QCOMPARE(scalar(adm.data,
                        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE "
                                       "name = ?"),
                        {QString::fromLatin1(table)})
                     .toInt(),
                 1);
}

// One row per way a proposal is found: a rule, a member, an open item, our own collection run, a
// return, the history of earlier imports, and nothing. An account of 0 means the test does not
// compare the account.
void TestBankImport::proposals_data()
{
    QTest::addColumn<BankFiles::CamtEntry>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a rule") << entry(QStringLiteral("Rabobank"), QString(),
                                     QStringLiteral("kosten"), QStringLiteral("5.00"), false)
                            << int(Kind::Account) << 405 << QStringLiteral("afspraak");
    QTest::newRow("b member") << entry(QStringLiteral("J. Jansen"), kJansen,
                                       QStringLiteral("januari"), QStringLiteral("45.00"), true)
                              << int(Kind::Account) << 701 << QStringLiteral("lid 1 (Jan Jansen)");
    QTest::newRow("b member's open receivable")
        << entry(QStringLiteral("P. Pietersen"), kPietersen, QStringLiteral("x"),
                 QStringLiteral("30.00"), true)
        << int(Kind::SettleReceivables) << 0 << QStringLiteral("lid 2, open post");
    QTest::newRow("c receivable named")
        << entry(QStringLiteral("Bakkerij Smit"), QString(), QStringLiteral("advertentie"),
                 QStringLiteral("50.00"), true)
        << int(Kind::SettleReceivables) << 0
        << QStringLiteral("open post \"Advertentie Bakkerij Smit\"");
    QTest::newRow("c payable named")
        << entry(QStringLiteral("Drukkerij Vries BV"), QString(), QStringLiteral("factuur"),
                 QStringLiteral("120.00"), false)
        << int(Kind::SettlePayable) << 0
        << QStringLiteral("open post \"Drukkerij Vries factuur 12\"");
    QTest::newRow("c other amount") << entry(QStringLiteral("Bakkerij Smit"), QString(), QString(),
                                             QStringLiteral("49.00"), true)
                                    << int(Kind::None) << 0 << QStringLiteral("zelf kiezen");
    QTest::newRow("d our run") << fromOurRun() << int(Kind::SettleReceivables) << 0
                               << QStringLiteral("incasso 1");
    QTest::newRow("e return") << pietersenReturned() << int(Kind::ReopenReceivable) << 211
                              << QStringLiteral("storno AC06, incasso 1");
    QTest::newRow("f history") << entry(QStringLiteral("Sporthal"),
                                        QStringLiteral("NL18RABO0123459876"),
                                        QStringLiteral("huur"), QStringLiteral("80.00"), false)
                               << int(Kind::Account) << 444 << QStringLiteral("als vorige keer");
    QTest::newRow("nothing") << entry(QStringLiteral("Onbekend"),
                                      QStringLiteral("NL44RABO0123456789"), QStringLiteral("?"),
                                      QStringLiteral("8.00"), true)
                             << int(Kind::None) << 0 << QStringLiteral("zelf kiezen");
}

// Reads one line on fresh books and checks the kind, account and reason of its proposal.
void TestBankImport::proposals()
{
    QFETCH(BankFiles::CamtEntry, line);
    QFETCH(int, kind);
    QFETCH(int, account);
    QFETCH(QString, reason);
    Books books;
    // Plants an earlier imported line from IBAN NL18RABO0123459876 booked to 444; the "f history"
    // row uses that IBAN and so is expected to get "als vorige keer".
    exec(books.adm.data, QStringLiteral("INSERT INTO afschriftregels (Sleutel, JrNr, AfschriftId, "
                                        "TegenIban, Rekening) VALUES ('k', 1, 1, "
                                        "'NL18RABO0123459876', 444)"));
    QVERIFY(books.read(statement({line})));
    const BankImportLine& read = books.import.lines().front();
    QCOMPARE(int(read.proposal.kind), kind);
    if (account)
        QCOMPARE(read.proposal.account, account);
    QCOMPARE(read.proposal.reason, reason);
    // A line is ticked exactly when it got a proposal.
    QCOMPARE(read.ticked, kind != int(Kind::None));
    QCOMPARE(read.state, BankImportLine::State::New);
}

// Two equal 50.00 lines from the same sender: the first claims the open receivable, so the second
// finds none left and gets no proposal.
void TestBankImport::openItemGoesToOneLineOnly()
{
    Books books;
    const BankFiles::CamtEntry smit =
        entry(QStringLiteral("Bakkerij Smit"), QString(), QString(), QStringLiteral("50.00"), true);
    QVERIFY(books.read(statement({smit, smit})));
    QCOMPARE(books.import.lines()[0].proposal.kind, Kind::SettleReceivables);
    QCOMPARE(books.import.lines()[1].proposal.kind, Kind::None);
}

// Drives BankProposer directly with one receivable and one payable, both of row id 1. A claim has
// to name the table as well as the row, or the two would collide.
void TestBankImport::receivableAndPayableWithTheSameRowIdAreClaimedApart()
{
    // Receivables and payables are two tables, so both can have a row 1.
    BankMatchData match;
    match.receivables = {{1, QDate(2026, 3, 1), QStringLiteral("Advertentie Bakkerij Smit"), 50.0}};
    match.payables = {{1, QDate(2026, 3, 2), QStringLiteral("Drukkerij Vries factuur 12"), 120.0}};
    BankEntry in;
    in.amountCents = 5000;
    in.counterpartyName = QStringLiteral("Bakkerij Smit");
    BankEntry out;
    out.amountCents = -12000;
    out.credit = false;
    out.counterpartyName = QStringLiteral("Drukkerij Vries BV");
    BankProposer proposer(match);
    const BankProposal receivable = proposer.propose(in);
    QCOMPARE(receivable.kind, Kind::SettleReceivables);
    const BankProposal payable = proposer.propose(out);
    QCOMPARE(payable.kind, Kind::SettlePayable);
    QCOMPARE(payable.items.front().rowId, qint64(1));
    // The receivable is already claimed by the first proposal, so the same line proposed again
    // gets nothing.
    QCOMPARE(proposer.propose(in).kind, Kind::None);
    // Releasing the receivable frees it alone: the payable with the same row id stays claimed.
    proposer.release(receivable);
    QCOMPARE(proposer.propose(in).kind, Kind::SettleReceivables);
    // The payable stays claimed after the receivable's release, so it is not proposed a second
    // time.
    QCOMPARE(proposer.propose(out).kind, Kind::None);
}

// Books the lines of dayOne that got a proposal and checks the journal, keys, open items, balances
// and change flag together.
void TestBankImport::booksEveryTickedLineInOneTransaction()
{
    Books books;
    QVERIFY(books.read(statement(dayOne())));
    const int before = books.journalLines();
    const int receivables = openItemCount(books.adm.data, QStringLiteral("teontvangen"));
    // Clears the change flag first, so the check at the end shows that booking itself set it.
    books.adm.data.changes.setDataChanged(0);
    const Result booked = books.book();
    QVERIFY2(booked.ok, qPrintable(booked.error));
    // The stranger's line had no proposal and stays for the treasurer.
    QCOMPARE(books.journalLines(), before + 3);
    QCOMPARE(books.keys(), 3);
    QCOMPARE(openItemCount(books.adm.data, QStringLiteral("teontvangen")), receivables - 1);
    // The proposed lines add 45.00 and 50.00 to account 101 and take 5.00 off it, which leaves
    // 90.00.
    QCOMPARE(books.adm.ledger.balance(101), 45.0 + 50.0 - 5.0);
    QCOMPARE(books.adm.ledger.balance(405), 5.0);
    QCOMPARE(books.adm.data.changes.DataChanged(), 1);
    // Every stored key must join to a journal row, so each booked line leaves its number behind.
    QCOMPARE(scalar(books.adm.data, QStringLiteral("SELECT COUNT(*) FROM afschriftregels r JOIN "
                                                   "journaal j ON j.JrNr = r.JrNr"))
                 .toInt(),
             3);
    QCOMPARE(scalar(books.adm.data, QStringLiteral("SELECT Omschrijving FROM journaal WHERE "
                                                   "Naarrekening = 101 AND Vanrekening = 701"))
                 .toString(),
             QStringLiteral("J. Jansen contributie januari"));
}

void TestBankImport::failingLineBooksNothing()
{
    Books books;
    QVERIFY(books.read(statement(dayOne())));
    books.import.lines()[3].ticked = true; // no account chosen
    const int before = books.journalLines();
    const Result booked = books.book();
    QVERIFY(!booked.ok);
    QVERIFY(booked.error.contains(QStringLiteral("niets geboekt")));
    QCOMPARE(books.journalLines(), before);
    QCOMPARE(books.keys(), 0);
    QCOMPARE(scalar(books.adm.data, QStringLiteral("SELECT COUNT(*) FROM bankafschriften")).toInt(),
             0);
}

// Reads the file already booked once on a second BankImport over the same data. Nothing may be
// ticked, and booking again must add nothing.
void TestBankImport::sameFileAgainAddsNothing()
{
    Books books;
    const QByteArray file = statement(dayOne());
    QVERIFY(books.read(file));
    QVERIFY(books.book());
    const int after = books.journalLines();
    BankImport again(books.adm.data, books.adm.ledger);
    QVERIFY(again.readBytes(file));
    again.propose(QStringLiteral("Vereniging"));
    QVERIFY(again.importedBefore().isValid());
    for (const BankImportLine& line : again.lines())
        QVERIFY(!line.ticked);
    QCOMPARE(again.lines()[0].state, BankImportLine::State::AlreadyImported);
    QCOMPARE(again.lines()[3].state, BankImportLine::State::New);
    QVERIFY(!again.book(BankImport::BookOptions{}));
    QCOMPARE(books.journalLines(), after);
}

// The second file repeats 2024-01-03 and adds 2024-01-04. Only the new day is booked, and the file
// is not taken for the earlier one.
void TestBankImport::overlappingFileAddsOnlyTheNewDays()
{
    Books books;
    const auto day = [](const QString& date, const QString& amount) {
        return entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"), amount,
                     true, date);
    };
    QVERIFY(books.read(statement({day(QStringLiteral("2024-01-02"), QStringLiteral("10.00")),
                                  day(QStringLiteral("2024-01-03"), QStringLiteral("11.00"))})));
    QVERIFY(books.book());
    const int after = books.journalLines();
    BankImport later(books.adm.data, books.adm.ledger);
    QVERIFY(later.readBytes(statement({day(QStringLiteral("2024-01-03"), QStringLiteral("11.00")),
                                       day(QStringLiteral("2024-01-04"), QStringLiteral("12.00"))},
                                      11000)));
    later.propose(QStringLiteral("Vereniging"));
    QVERIFY(!later.importedBefore().isValid());
    QCOMPARE(later.lines()[0].state, BankImportLine::State::AlreadyImported);
    QCOMPARE(later.lines()[1].state, BankImportLine::State::New);
    QVERIFY(later.book(BankImport::BookOptions{}));
    QCOMPARE(books.journalLines(), after + 1);
    // 10.00 + 11.00 + 12.00 = 33.00; 11.00 would count twice if the shared day were booked again.
    QCOMPARE(books.adm.ledger.balance(101), 33.0);
}

// Two identical lines both get booked and both keep their keys. On a second read the second one is
// also seen as already imported, not only the first.
void TestBankImport::twoIdenticalLinesAreBothBooked()
{
    Books books;
    const BankFiles::CamtEntry same =
        entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
              QStringLiteral("45.00"), true);
    QVERIFY(books.read(statement({same, same})));
    QVERIFY(books.import.lines()[0].ticked && books.import.lines()[1].ticked);
    const int before = books.journalLines();
    QVERIFY(books.book());
    QCOMPARE(books.journalLines(), before + 2);
    QCOMPARE(books.keys(), 2);
    BankImport again(books.adm.data, books.adm.ledger);
    QVERIFY(again.readBytes(statement({same, same})));
    again.propose(QStringLiteral("Vereniging"));
    QCOMPARE(again.lines()[1].state, BankImportLine::State::AlreadyImported);
}

// Books a payment from our own collection run, then books Pietersen's return from a separate file.
// The return must reopen a receivable, clear the member's month and mark the collection line as
// returned.
void TestBankImport::returnReopensTheReceivableAndClearsTheMonth()
{
    Books books;
    QVERIFY(books.read(statement({fromOurRun()})));
    QVERIFY(books.book());
    const int receivables = openItemCount(books.adm.data, QStringLiteral("teontvangen"));
    BankImport returned(books.adm.data, books.adm.ledger);
    QVERIFY(returned.readBytes(statement({pietersenReturned()}, 13000)));
    returned.propose(QStringLiteral("Vereniging"));
    QCOMPARE(returned.lines()[0].proposal.kind, Kind::ReopenReceivable);
    QVERIFY(returned.book(BankImport::BookOptions{}));
    // Exactly one new open receivable, carrying the return reason in its description.
    QCOMPARE(openItemCount(books.adm.data, QStringLiteral("teontvangen")), receivables + 1);
    QCOMPARE(scalar(books.adm.data, QStringLiteral("SELECT Omschrijving FROM teontvangen "
                                                   "ORDER BY rowid DESC LIMIT 1"))
                 .toString(),
             QStringLiteral("Storno AC06 Incasso 01-2024 Pietersen"));
    QCOMPARE(
        scalar(books.adm.data, QStringLiteral("SELECT Jan FROM leden WHERE LidNr = 2")).toInt(), 0);
    QCOMPARE(scalar(books.adm.data, QStringLiteral("SELECT Status FROM incassoregels")).toString(),
             QStringLiteral("gestorneerd"));
    QCOMPARE(books.adm.ledger.balance(101), 0.0);
    QCOMPARE(books.adm.ledger.balance(211), 30.0 + 50.0);
}

// A statement whose lines do not add up is flagged in checks. It books nothing until the caller
// confirms, and then books the same three lines.
void TestBankImport::unbalancedStatementWaitsForConfirmation()
{
    Books books;
    QVERIFY(books.read(statement(dayOne(), 10000, 100)));
    QVERIFY(!books.import.addsUp());
    QCOMPARE(books.import.checks().front().adds, false);
    const int before = books.journalLines();
    QVERIFY(!books.book());
    QCOMPARE(books.journalLines(), before);
    QVERIFY(books.book(true));
    QCOMPARE(books.journalLines(), before + 3);
}

void TestBankImport::openingDifferingFromLastClosingIsFlagged()
{
    Books books;
    QVERIFY(books.read(statement(dayOne())));
    QVERIFY(books.book());
    // 10000 + 4500 + 5000 - 500 + 1250 = 20250 cents, compared below as 202.50.
    const qint64 closingCents = 10000 + 4500 + 5000 - 500 + 1250;
    // The reconciliation of the year's accounts sees the same closing balance, but only from
    // the statement's own closing date on.
    const ImportedStatementBalances imported(books.adm.data.Database1);
    // A date far in the future finds the latest stored closing balance of account 101.
    const std::optional<StatementBalance> known =
        imported.lastClosingBalance(101, QDate(2100, 1, 1));
    QVERIFY(known);
    QCOMPARE(known->closingBalance, closingCents / 100.0);
    // Asking for the day before the statement's date finds nothing, and account 102 has no
    // statements at all.
    QVERIFY(!imported.lastClosingBalance(101, known->date.addDays(-1)));
    QVERIFY(!imported.lastClosingBalance(102, QDate(2100, 1, 1)));
    BankImport next(books.adm.data, books.adm.ledger);
    QVERIFY(next.readBytes(statement(
        {entry(QStringLiteral("X"), QString(), QStringLiteral("y"), QStringLiteral("1.00"), true)},
        20000)));
    QVERIFY(next.checks().front().differsFromPrevious());
    // readBytes on the same BankImport replaces what the earlier read produced, so checks() now
    // describes this file.
    QVERIFY(next.readBytes(statement(
        {entry(QStringLiteral("X"), QString(), QStringLiteral("y"), QStringLiteral("1.00"), true)},
        closingCents)));
    QVERIFY(!next.checks().front().differsFromPrevious());
}

void TestBankImport::rememberedChoiceProposesNextTime()
{
    Books books;
    QVERIFY(books.read(statement(dayOne())));
    books.import.chooseAccount(3, 702);
    QVERIFY(books.import.rememberChoice(3));
    BankImport next(books.adm.data, books.adm.ledger);
    QVERIFY(next.readBytes(statement(dayOne())));
    next.propose(QStringLiteral("Vereniging"));
    QCOMPARE(next.lines()[3].proposal.account, 702);
    QCOMPARE(next.lines()[3].proposal.reason, QStringLiteral("afspraak"));
}

// The description is the name and text joined by a space and cut to 40 characters. Letters outside
// the code page are replaced, and the Dutch ones are kept.
void TestBankImport::descriptionFitsTheJournal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("both") << QStringLiteral("J. Jansen") << QStringLiteral("contributie")
                          << QStringLiteral("J. Jansen contributie");
    // The 37-character name plus a space plus "hu" makes 40, so the rest of the text is dropped.
    QTest::newRow("cut to 40") << QStringLiteral("Stichting Sportaccommodaties Gemeente")
                               << QStringLiteral("huur zaal")
                               << QStringLiteral("Stichting Sportaccommodaties Gemeente hu");
    QTest::newRow("letters outside the code page")
        << QStringLiteral("Łukasz Dvořák") << QStringLiteral("bijdrage")
        << QStringLiteral("Lukasz Dvorák bijdrage");
    // With no text, the description is the name alone, with no trailing space.
    QTest::newRow("Dutch letters kept")
        << QStringLiteral("Ünal Müller") << QString() << QStringLiteral("Ünal Müller");
}

void TestBankImport::descriptionFitsTheJournal()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, description);
    BankEntry entry;
    entry.counterpartyName = name;
    entry.remittanceText = text;
    QCOMPARE(BankDescription::of(entry), description);
}

QTEST_GUILESS_MAIN(TestBankImport)
#include "test_bank_import.moc"
