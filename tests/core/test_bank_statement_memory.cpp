/*
 * Tests what the administration keeps of booked bank statements, using a temporary administration
 * and the shared helpers for statements and setup. Each case builds its own administration, books
 * a statement through BankImport, then checks what a clean slate removes, how a reread file is
 * compared with the last one booked, and how an old account number is turned into an IBAN and
 * looked up in BankImportStore. The `read` helper always maps every unknown IBAN to account 101
 * before proposing, so each booking lands on the same ledger account.
 */
#include <QTest>

#include <algorithm>

#include "../support/bank_import_books.h"
#include "../support/temp_administration.h"
#include "core/bankimport/bank_import.h"
#include "core/bankimport/bank_import_store.h"
#include "core/bankimport/old_abn_amro_account.h"
#include "core/books/clean_slate.h"

using namespace BankImportBooks;

// What the administration remembers of the statements it booked, and what it forgets: a line
// counts as read only while the journal that booked it exists, a file is never compared with
// itself, and an old ABN AMRO number is the account of its IBAN.
class TestBankStatementMemory : public QObject
{
    Q_OBJECT

private:
    // Returns false only when the bytes cannot be read; mapping and proposing are not checked
    // here, so failures there surface later in the test's own checks.
    static bool read(BankImport& import, const QByteArray& bytes)
    {
        if (!import.readBytes(bytes))
            return false;
        // Links each account IBAN the file names but the administration does not know yet to
        // account 101, so proposing and booking have an account to use.
        for (const QString& iban : import.unmappedIbans())
            import.mapIban(iban, 101);
        import.propose(QStringLiteral("Vereniging"));
        return true;
    }
    static int count(DataModule& data, const char* table)
    {
        // The table name goes straight into the SQL text, so only the fixed table names written in
        // this file are passed in.
        return scalar(data, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    static int newLines(const BankImport& import)
    {
        return int(std::count_if(
            import.lines().begin(), import.lines().end(),
            [](const BankImportLine& line) { return line.state == BankImportLine::State::New; }));
    }

private slots:
    void cleanSlateForgetsTheStatementsItsJournalBooked();
    void aFileIsNotComparedWithItself_data();
    void aFileIsNotComparedWithItself();
    void oldAbnAmroNumberIsItsIban_data();
    void oldAbnAmroNumberIsItsIban();
    void oldAbnAmroNumberFindsTheLinkedAccount();
};

// Nothing else of the administration is cleared here.
void TestBankStatementMemory::cleanSlateForgetsTheStatementsItsJournalBooked()
{
    TempAdministration adm;
    setUp(adm.data, adm.ledger);
    const QByteArray file = statement(dayOne());
    {
        // Scoped so the first import is destroyed before CleanSlate runs and the second import
        // reads the same bytes afresh.
        BankImport import(adm.data, adm.ledger);
        QVERIFY(read(import, file));
        QVERIFY(import.book({}));
    }
    // Confirms the booking stored statement lines, so the zero counts after the clean slate show
    // removal rather than nothing ever written.
    QVERIFY(count(adm.data, "afschriftregels") > 0);
    QVERIFY(CleanSlate(adm.data).run());
    QCOMPARE(count(adm.data, "bankafschriften"), 0);
    QCOMPARE(count(adm.data, "afschriftregels"), 0);
    // Accounts and agreements survive the clean slate: one row each is left.
    QCOMPARE(count(adm.data, "bankrekeningen"), 1);
    QCOMPARE(count(adm.data, "bankafspraken"), 1);

    BankImport again(adm.data, adm.ledger);
    QVERIFY(read(again, file));
    // With the journal gone the file is not recognised as imported before, and every line comes
    // back in the New state.
    QVERIFY(!again.importedBefore().isValid());
    QCOMPARE(newLines(again), int(again.lines().size()));
    QVERIFY(again.book({}));
    QVERIFY(adm.data.journaaltabel.unfilteredCount() > 0);
    QCOMPARE(count(adm.data, "bankafschriften"), 1);
}

void TestBankStatementMemory::aFileIsNotComparedWithItself_data()
{
    // Opening balance of the second file, in cents; unused when the second file is dayOne() again.
    QTest::addColumn<qint64>("secondOpening");
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<bool>("flagged");
    // dayOne() runs from 100.00 to 202.50.
    QTest::newRow("the same file again") << qint64(10000) << true << false;
    QTest::newRow("the next file, joining") << qint64(20250) << false << false;
    QTest::newRow("a later file, a statement missing") << qint64(30000) << false << true;
}

void TestBankStatementMemory::aFileIsNotComparedWithItself()
{
    QFETCH(qint64, secondOpening);
    QFETCH(bool, sameFile);
    QFETCH(bool, flagged);
    TempAdministration adm;
    setUp(adm.data, adm.ledger);
    {
        BankImport import(adm.data, adm.ledger);
        QVERIFY(read(import, statement(dayOne())));
        QVERIFY(import.book({}));
    }
    const auto later = entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
                             QStringLiteral("10.00"), true, QStringLiteral("2024-01-03"));
    BankImport second(adm.data, adm.ledger);
    // One check per statement read, and the flag says whether its opening differs from the last
    // booked closing.
    QVERIFY(read(second, sameFile ? statement(dayOne()) : statement({later}, secondOpening)));
    QCOMPARE(second.checks().size(), 1);
    QCOMPARE(second.checks().first().differsFromPrevious(), flagged);
}

void TestBankStatementMemory::oldAbnAmroNumberIsItsIban_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("iban");
    // Nine digits gain a leading zero to make the ten-digit number inside the IBAN; inner and
    // leading blanks are dropped first.
    QTest::newRow("nine digits") << "123456789"
                                 << "NL02ABNA0123456789";
    QTest::newRow("ten digits") << "0123456789"
                                << "NL02ABNA0123456789";
    QTest::newRow("with blanks") << " 41 71 64 300"
                                 << "NL91ABNA0417164300";
    // Any length other than nine or ten digits, any non-digit, a full IBAN or non-ASCII digits
    // give an empty string.
    QTest::newRow("eight digits") << "12345678"
                                  << "";
    QTest::newRow("eleven digits") << "12345678901"
                                   << "";
    QTest::newRow("a letter") << "12345678a"
                              << "";
    QTest::newRow("an IBAN already") << "NL91ABNA0417164300"
                                     << "";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢٣٤٥٦٧٨٩") << "";
}

void TestBankStatementMemory::oldAbnAmroNumberIsItsIban()
{
    QFETCH(QString, number);
    QFETCH(QString, iban);
    QCOMPARE(OldAbnAmroAccount::iban(number), iban);
}

void TestBankStatementMemory::oldAbnAmroNumberFindsTheLinkedAccount()
{
    TempAdministration adm;
    // A fresh store: no account is linked yet, so the first free one is 101.
    BankImportStore store(adm.data.Database1);
    QCOMPARE(store.firstUnlinkedAccount(), 101);
    QVERIFY(store.mapAccount(QStringLiteral("NL91 ABNA 0417 1643 00"), 101));
    // Linking 101 moves the first free account on to 102.
    QCOMPARE(store.firstUnlinkedAccount(), 102);
    // The bare nine-digit number finds the account linked to its IBAN even though that IBAN was
    // stored with blanks; a number with no linked IBAN gives 0.
    QCOMPARE(store.accountFor(QStringLiteral("417164300")), 101);
    QCOMPARE(store.accountFor(QStringLiteral("123456789")), 0);
    // A number linked itself keeps its own account.
    QVERIFY(store.mapAccount(QStringLiteral("417164300"), 104));
    // A direct link for the number itself wins over the link found through its IBAN.
    QCOMPARE(store.accountFor(QStringLiteral("417164300")), 104);
}

QTEST_MAIN(TestBankStatementMemory)
#include "test_bank_statement_memory.moc"
