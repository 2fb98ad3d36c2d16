/*
 * Exercises the entry-posting layer against a throwaway administration: the two-way mapping
 * between list rows and account numbers, income, expense and cross postings with the group totals
 * they move, refusal of bad input, merging of marked open items, reading contribution text as an
 * amount, and where the journal cursor ends after a posting. Each test builds its own
 * TempAdministration, or its own DataModule on a temporary directory, so no state carries from one
 * test to the next. The helpers addItem and amounts fill and read an open-item table through its
 * Sel and Bedrag fields.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/entry/account_list_layout.h"
#include "core/entry/entry_balances.h"
#include "core/entry/entry_posting.h"
#include "core/entry/member_contribution.h"
#include "core/entry/open_item_marks.h"
#include "core/ledger/ledger.h"
#include "support/temp_administration.h"

namespace {
// Shared booking date for every posting and open item in this file;
// incomeToReceivablesAddsOpenItemAndTotals compares the stored Datum against it.
const QDate day(2024, 3, 1);

// Adds one open item through the ledger and, when mark is non-empty, writes it into Sel of the
// item just added. QVERIFY inside this void helper returns from the helper only: the failure is
// recorded, but the calling test keeps running.
void addItem(TempAdministration& admin, Table& items, const QString& text, double amount,
             const QString& mark)
{
    // Compares addresses, not contents: only the object admin.data.betalentabel itself gets
    // AddPayable, and any other table gets AddReceivable.
    const Result added = &items == &admin.data.betalentabel
                             ? admin.ledger.AddPayable(text, day, amount)
                             : admin.ledger.AddReceivable(text, day, amount);
    QVERIFY(added.ok);
    if (!mark.isEmpty()) {
        // The mark goes on the last record, where the item just added is expected to be; last,
        // edit, setValue and post must run in this order for the mark to be stored.
        QVERIFY(items.last());
        QVERIFY(items.edit());
        QVERIFY(items.setValue(QStringLiteral("Sel"), mark));
        QVERIFY(items.post());
    }
}

// Collects Bedrag of each record in row order, so a whole table can be compared with one QList; an
// empty table gives an empty list.
QList<double> amounts(Table& items)
{
    QList<double> list;
    for (int row = 0; row < items.recordCount(); ++row)
        list << items.valueAt(row, items.schema().fieldIndex(QStringLiteral("Bedrag"))).toDouble();
    return list;
}
} // namespace

// Each slot with a _data twin is data-driven: QTest runs it once per newRow and QFETCH reads that
// row's columns by name.
class TestEntryPosting : public QObject
{
    Q_OBJECT
private slots:
    void listRowsMapToAccounts_data();
    void listRowsMapToAccounts();
    void incomeToReceivablesAddsOpenItemAndTotals();
    void expenseToPayablesAddsOpenItem();
    void combinedGroup440MovesTotalToRow35_data();
    void combinedGroup440MovesTotalToRow35();
    void zeroAmountAndSameAccountAreRefused();
    void settlingWithoutCurrentItemBooksNothing();
    void mergeMarked_data();
    void mergeMarked();
    void contributionTextReadsAsAmount_data();
    void contributionTextReadsAsAmount();
    void journalIsLeftOnTheNewLine_data();
    void journalIsLeftOnTheNewLine();
};

// Each row gives a list base, a row index and the account expected there, with 0 for a separator
// or a row past the end. For base 700: 0→701, 6→711, 34→755 and 38→763, with separators at 5, 35
// and 39; for base 400: 30→451, 36→461, and 40 is beyond the list.
void TestEntryPosting::listRowsMapToAccounts_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("account");
    QTest::newRow("first income row") << 700 << 0 << 701;
    QTest::newRow("income separator 5") << 700 << 5 << 0;
    QTest::newRow("row 6") << 700 << 6 << 711;
    QTest::newRow("row 34") << 700 << 34 << 755;
    QTest::newRow("separator 35") << 700 << 35 << 0;
    QTest::newRow("row 38") << 700 << 38 << 763;
    QTest::newRow("separator 39") << 700 << 39 << 0;
    QTest::newRow("expense row 30") << 400 << 30 << 451;
    QTest::newRow("expense row 36") << 400 << 36 << 461;
    QTest::newRow("beyond the list") << 400 << 40 << 0;
}

// Checks the mapping both ways: accountForRow must give the expected account, and for a real
// account rowForAccount must lead back to the same row. Rows that map to 0 are checked one way
// only, since 0 names no single row.
void TestEntryPosting::listRowsMapToAccounts()
{
    QFETCH(int, base);
    QFETCH(int, row);
    QFETCH(int, account);
    const AccountListLayout layout(base);
    QCOMPARE(layout.accountForRow(row), account);
    if (account)
        QCOMPARE(layout.rowForAccount(account), row);
}

// Posts -40 between 703 and 211. The balances show the sign rule: 703 ends at +40 and 211 at -40,
// and 700 carries the same +40 as 703. The open item in ontvangentabel keeps the amount as passed,
// -40, with the given text and date, and lastJournalNumber 1 shows it was the first journal line.
void TestEntryPosting::incomeToReceivablesAddsOpenItemAndTotals()
{
    TempAdministration admin;
    EntryPosting posting(admin.data, admin.ledger);
    const Result result = posting.postIncome(703, 211, QStringLiteral("sponsor"), day, -40.0);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.lastJournalNumber, 1);
    QCOMPARE(admin.ledger.balance(703), 40.0);
    QCOMPARE(admin.ledger.balance(211), -40.0);
    QCOMPARE(admin.ledger.balance(700), 40.0);
    Table& items = admin.data.ontvangentabel;
    QCOMPARE(items.recordCount(), 1);
    QVERIFY(items.first());
    QCOMPARE(items.asString(QStringLiteral("Omschrijving")), QStringLiteral("sponsor"));
    QCOMPARE(items.asFloat(QStringLiteral("Bedrag")), -40.0);
    QCOMPARE(items.asDate(QStringLiteral("Datum")), day);
}

// An expense of 75.5 between 201 and 412 with combined false: 201 ends at -75.5, 412 and 410 at
// +75.5, and betalentabel holds exactly one open item of 75.5.
void TestEntryPosting::expenseToPayablesAddsOpenItem()
{
    TempAdministration admin;
    EntryPosting posting(admin.data, admin.ledger);
    QVERIFY(posting.postExpense(201, 412, QStringLiteral("drukwerk"), day, 75.5, false).ok);
    QCOMPARE(admin.ledger.balance(201), -75.5);
    QCOMPARE(admin.ledger.balance(412), 75.5);
    QCOMPARE(admin.ledger.balance(410), 75.5);
    QCOMPARE(amounts(admin.data.betalentabel), QList<double>{75.5});
}

// Combined, the 441 and 452 expenses both land in 440 (10 + 20 = 30) while 450 stays 0; row 29
// must then be a row without an account or show no amount, and row 35 reads 30.00. Separate, 440
// gets 10 and 450 gets 20, shown on rows 29 and 35.
void TestEntryPosting::combinedGroup440MovesTotalToRow35_data()
{
    QTest::addColumn<bool>("combined");
    QTest::addColumn<double>("total440");
    QTest::addColumn<double>("total450");
    QTest::addColumn<QString>("row29");
    QTest::addColumn<QString>("row35");
    QTest::newRow("combined") << true << 30.0 << 0.0 << ""
                              << "30.00";
    QTest::newRow("separate") << false << 10.0 << 20.0 << "10.00"
                              << "20.00";
}

void TestEntryPosting::combinedGroup440MovesTotalToRow35()
{
    QFETCH(bool, combined);
    QFETCH(double, total440);
    QFETCH(double, total450);
    QFETCH(QString, row29);
    QFETCH(QString, row35);
    TempAdministration admin;
    EntryPosting posting(admin.data, admin.ledger);
    // Both postings pass the same combined flag that listRows gets below, so the balances and the
    // list layout agree.
    QVERIFY(posting.postExpense(101, 441, QString(), day, 10.0, combined).ok);
    QVERIFY(posting.postExpense(101, 452, QString(), day, 20.0, combined).ok);
    QCOMPARE(admin.ledger.balance(440), total440);
    QCOMPARE(admin.ledger.balance(450), total450);
    // rows is indexed directly up to 35, so listRows must return at least 36 rows here.
    const QList<BalanceRow> rows =
        EntryBalances::listRows(admin.data.rekeningtabel, AccountListLayout(400), false, combined);
    QCOMPARE(rows[29].account ? rows[29].amountText : QString(), row29);
    QCOMPARE(rows[35].amountText, row35);
    // Row 31 must read 20.00 whether or not the groups are combined.
    QCOMPARE(rows[31].amountText, QStringLiteral("20.00"));
}

// Three refusals: a zero amount, 700 (the total that follows 703 above) as the income account, and
// a cross posting from an account to itself. The journal is counted unfiltered, so a filter cannot
// hide a stray line.
void TestEntryPosting::zeroAmountAndSameAccountAreRefused()
{
    TempAdministration admin;
    EntryPosting posting(admin.data, admin.ledger);
    QVERIFY(!posting.postIncome(701, 101, QString(), day, 0.0).ok);
    QVERIFY(!posting.postIncome(700, 101, QString(), day, 5.0).ok);
    QVERIFY(!posting.postCrossPosting(111, 111, QString(), day, 5.0).ok);
    QCOMPARE(admin.data.journaaltabel.unfilteredCount(), 0);
}

// Settles against whatever currentRowId betalentabel reports when no item has been added: the call
// must fail with a message, write no journal line and leave 101 at 0.
void TestEntryPosting::settlingWithoutCurrentItemBooksNothing()
{
    TempAdministration admin;
    EntryPosting posting(admin.data, admin.ledger);
    const Result result = posting.settlePayable(admin.data.betalentabel.currentRowId(), 101,
                                                QStringLiteral("x"), day, 10.0);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(admin.data.journaaltabel.unfilteredCount(), 0);
    QCOMPARE(admin.ledger.balance(101), 0.0);
}

// items and marks are parallel: marks[i] goes into Sel of item i. after and marksAfter give the
// amounts and marks left, in row order. A single J changes nothing; two J items of 50 and -50
// cancel and both go; with J on 10, 20 and 40, only 10 and 20 merge into 30, leaving 30, 30, 40
// where both 30s read N and 40 keeps J.
void TestEntryPosting::mergeMarked_data()
{
    QTest::addColumn<QList<double>>("items");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<QStringList>("marksAfter");
    QTest::newRow("one marked: nothing") << QList<double>{10, 20} << QStringList{"J", ""}
                                         << QList<double>{10, 20} << QStringList{"J", ""};
    QTest::newRow("two that cancel: both gone")
        << QList<double>{50, 7, -50} << QStringList{"J", "N", "J"} << QList<double>{7}
        << QStringList{"N"};
    QTest::newRow("three marked: first two merged")
        << QList<double>{10, 20, 30, 40} << QStringList{"J", "J", "N", "J"}
        << QList<double>{30, 30, 40} << QStringList{"N", "N", "J"};
}

// Fills betalentabel through addItem, merges, then compares the table with the expected amounts
// and the Sel values read row by row.
void TestEntryPosting::mergeMarked()
{
    QFETCH(QList<double>, items);
    QFETCH(QStringList, marks);
    QFETCH(QList<double>, after);
    QFETCH(QStringList, marksAfter);
    TempAdministration admin;
    Table& table = admin.data.betalentabel;
    for (int i = 0; i < items.size(); ++i)
        addItem(admin, table, QStringLiteral("post %1").arg(i), items[i], marks[i]);
    const OpenItemMarks::MergeOutcome outcome =
        OpenItemMarks::mergeMarked(admin.data.Database1, table);
    QVERIFY(outcome.error.isEmpty());
    // merged must be true exactly when at least two items carried J.
    QCOMPARE(outcome.merged, marks.count(QStringLiteral("J")) >= 2);
    QCOMPARE(amounts(table), after);
    QStringList marksNow;
    for (int row = 0; row < table.recordCount(); ++row)
        marksNow << table.valueAt(row, table.schema().fieldIndex(QStringLiteral("Sel"))).toString();
    QCOMPARE(marksNow, marksAfter);
}

void TestEntryPosting::contributionTextReadsAsAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("amount");
    QTest::newRow("decimal comma") << "12,50" << 12.5;
    QTest::newRow("decimal point") << "12.5" << 12.5;
    QTest::newRow("whole") << " 30 " << 30.0;
    QTest::newRow("thousands") << "1,250.00" << 1250.0;
    QTest::newRow("no amount") << "gratis" << 0.0;
}

void TestEntryPosting::contributionTextReadsAsAmount()
{
    QFETCH(QString, text);
    QFETCH(double, amount);
    QCOMPARE(MemberContribution::amount(text), amount);
}

// The test main and the moc include come before the last test's definitions; both slots are
// declared in the class, so the later definitions still link.
QTEST_GUILESS_MAIN(TestEntryPosting)
#include "test_entry_posting.moc"

void TestEntryPosting::journalIsLeftOnTheNewLine_data()
{
    // walk says how the journal is moved before posting: empty leaves it as opened, last and first
    // move to that record, and count only reads a row id. A non-empty filter is set on
    // journaaltabel before the walk.
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected"); // the description of the line the journal is on
    QTest::newRow("as opened") << ""
                               << ""
                               << "nieuw";
    QTest::newRow("on the last line") << "last"
                                      << ""
                                      << "nieuw";
    QTest::newRow("on the first line") << "first"
                                       << ""
                                       << "nieuw";
    QTest::newRow("list read") << "count"
                               << ""
                               << "nieuw";
    QTest::newRow("filter shows the new line") << "first"
                                               << "Omschrijving LIKE '%ieuw%'"
                                               << "nieuw";
    // This filter matches only the three older lines, so the posted line stays hidden and the
    // journal ends on the last line it shows, oud 3.
    QTest::newRow("filter hides the new line") << "first"
                                               << "Omschrijving LIKE '%oud%'"
                                               << "oud 3";
}

// After a posting the journal is on the posted line, or on the last line its filter shows,
// however far it was walked before.
void TestEntryPosting::journalIsLeftOnTheNewLine()
{
    QFETCH(QString, walk);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    // The inner block writes three journal lines and then destroys its DataModule and Ledger, so
    // the second DataModule reopens the same administration from disk with a fresh cursor; dir
    // must outlive both.
    QTemporaryDir dir;
    {
        DataModule data;
        data.SelectAdministration(dir.path(), 0);
        QVERIFY(data.OpenAllTables().ok);
        Ledger ledger(data);
        for (int line = 1; line <= 3; ++line)
            QVERIFY(
                ledger.PostJournalEntry(701, 101, QStringLiteral("oud %1").arg(line), day, 1.0).ok);
    }
    DataModule data;
    data.SelectAdministration(dir.path(), 0);
    QVERIFY(data.OpenAllTables().ok);
    Ledger ledger(data);
    Table& journal = data.journaaltabel;
    if (!filter.isEmpty())
        QVERIFY(journal.setFilter(filter));
    if (walk == QLatin1String("last"))
        QVERIFY(journal.last());
    else if (walk == QLatin1String("first"))
        QVERIFY(journal.first());
    else if (walk == QLatin1String("count"))
        QCOMPARE(journal.rowIdAt(0) > 0, true);
    EntryPosting posting(data, ledger);
    // The posted line is the fourth in the journal, after oud 1 to oud 3.
    QVERIFY(posting.postIncome(701, 101, QStringLiteral("nieuw"), day, 5.0).ok);
    QCOMPARE(journal.asString(QStringLiteral("Omschrijving")), expected);
    // Whatever the walk or filter, the cursor must be on the last row the table shows, and row()
    // must agree with recordCount.
    QVERIFY(journal.onLastRow());
    QCOMPARE(journal.row(), journal.recordCount() - 1);
}
