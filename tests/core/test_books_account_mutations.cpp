/*
 * Checks that AccountMutations::build fills the scratch table hulpT with one record per journal
 * line that touches the given account, signed from that account's side. Each test posts journal
 * entries through the ledger of a fresh TempAdministration, builds the list for one account and
 * reads it back through records(), which turns each visible record into one text. The cases cover
 * the sign of each line, a line booked from an account to itself, a rebuild that replaces the old
 * list, and a search filter set before the build that still applies afterwards.
 */
#include <QTest>

#include "core/books/account_mutations.h"
#include "core/ledger/ledger.h"
#include "support/temp_administration.h"

// The mutation list of one account in the scratch table, built from the journal.
class TestBooksAccountMutations : public QObject
{
    Q_OBJECT

    // "JrNr datum description amount" per record of the scratch table under its filter.
    static QStringList records(TempAdministration& adm)
    {
        Table& hulp = adm.data.hulpT;
        QStringList texts;
        // recordCount counts only the records that pass the table's filter, so a filter set on
        // hulpT narrows what this returns.
        for (int row = 0; row < hulp.recordCount(); ++row)
            texts << QStringLiteral("%1 %2 %3 %4")
                         .arg(hulp.valueAt(row, 0).toInt())
                         .arg(hulp.valueAt(row, 1).toString(), hulp.valueAt(row, 2).toString())
                         .arg(hulp.valueAt(row, 3).toDouble());
        return texts;
    }
    static void book(TempAdministration& adm)
    {
        // Journal numbers follow the posting order, 1 to 3, and the expected texts rely on them.
        // The expected signs show the amount counting positive for the second account and negative
        // for the first.
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 100));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "zaalhuur", QDate(2024, 3, 2), 30));
        QVERIFY(adm.ledger.PostJournalEntry(701, 111, "kas", QDate(2024, 3, 3), 5));
    }

private slots:
    void listsTheLinesSignedFromTheAccountsSide_data();
    void listsTheLinesSignedFromTheAccountsSide();
    void aLineFromTheAccountToItselfGivesTwoRecords();
    void aNewBuildReplacesTheOldList();
    void aFilterSetBeforeTheBuildStillApplies();
};

void TestBooksAccountMutations::listsTheLinesSignedFromTheAccountsSide_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("expected");
    // Bank 101 receives in entry 1 (+100) and pays in entry 2 (-30); entry 3 does not name it, so
    // it is left out.
    QTest::newRow("bank 101") << 101
                              << QStringList{"1 2024-03-01 contributie 100",
                                             "2 2024-03-02 zaalhuur -30"};
    QTest::newRow("income 701") << 701
                                << QStringList{"1 2024-03-01 contributie -100",
                                               "3 2024-03-03 kas -5"};
    // No journal line names account 100, so its list stays empty even though it is a total
    // account.
    QTest::newRow("total account 100") << 100 << QStringList{};
    QTest::newRow("no lines 102") << 102 << QStringList{};
}

void TestBooksAccountMutations::listsTheLinesSignedFromTheAccountsSide()
{
    QFETCH(int, account);
    QFETCH(QStringList, expected);
    TempAdministration adm;
    book(adm);
    AccountMutations mutations(adm.data);
    const Result built = mutations.build(account);
    QVERIFY2(built.ok, qPrintable(built.error));
    QCOMPARE(records(adm), expected);
    // Besides filling the table, build reports through its changes flags that the scratch table
    // changed.
    QVERIFY(built.changes.testFlag(Result::Scratch));
}

void TestBooksAccountMutations::aLineFromTheAccountToItselfGivesTwoRecords()
{
    TempAdministration adm;
    // Both sides name 101, so the one line yields a negative and a positive record under the same
    // journal number 1.
    QVERIFY(adm.ledger.PostJournalEntry(101, 101, "overboeking", QDate(2024, 5, 1), 12.5));
    AccountMutations mutations(adm.data);
    QVERIFY(mutations.build(101));
    QCOMPARE(records(adm),
             (QStringList{"1 2024-05-01 overboeking -12.5", "1 2024-05-01 overboeking 12.5"}));
}

void TestBooksAccountMutations::aNewBuildReplacesTheOldList()
{
    TempAdministration adm;
    book(adm);
    AccountMutations mutations(adm.data);
    QVERIFY(mutations.build(101));
    QCOMPARE(adm.data.hulpT.recordCount(), 2);
    QVERIFY(mutations.build(102));
    // unfilteredCount ignores any filter, so a zero here shows the two records of 101 were removed
    // and not merely hidden.
    QCOMPARE(adm.data.hulpT.unfilteredCount(), 0);
}

void TestBooksAccountMutations::aFilterSetBeforeTheBuildStillApplies()
{
    TempAdministration adm;
    book(adm);
    // The filter matches the description field against HUUR; the expected result shows that it
    // still matches the lower-case "zaalhuur".
    QVERIFY(BuildSearchFilter(adm.data.hulpT, 1, {"Omschrijving"}, {"HUUR"}, {"LIKE"}, true));
    AccountMutations mutations(adm.data);
    QVERIFY(mutations.build(101));
    QCOMPARE(records(adm), QStringList{"2 2024-03-02 zaalhuur -30"});
    // An empty search value lifts the restriction, so both records of 101 count again.
    QVERIFY(BuildSearchFilter(adm.data.hulpT, 1, {"Omschrijving"}, {""}, {"LIKE"}, true));
    QCOMPARE(adm.data.hulpT.recordCount(), 2);
}

QTEST_GUILESS_MAIN(TestBooksAccountMutations)
#include "test_books_account_mutations.moc"
