/*
 * Checks how ledger and EntryPosting operations reach the tables' views and the database,
 * addressing rows by key rather than by cursor position. TableSpies counts every signal a Table
 * sends. The books function dumps all rows of four tables through the connection, uncommitted
 * writes included, so two equal dumps show that nothing was written. The slots check signal counts
 * for one posting, views waiting until the outermost transaction ends, a renamed account reaching
 * cached journal rows, settling by row id, and failure messages that name the missing account.
 */
#include <QSignalSpy>
#include <QTest>

#include "core/entry/entry_posting.h"
#include "core/store/statement.h"
#include "core/store/table_model.h"
#include "core/store/transaction.h"
#include "support/temp_administration.h"

namespace {
const QDate day(2024, 3, 1);

// Every signal a table sends its views, counted.
struct TableSpies
{
    // Each QSignalSpy counts only from its construction, so spies made after setup see only what
    // the operation under test sends.
    explicit TableSpies(Table& table)
        : reset(&table, &Table::recordsReset), current(&table, &Table::currentChanged),
          row(&table, &Table::rowChanged), inserted(&table, &Table::rowInserted),
          removed(&table, &Table::rowRemoved), state(&table, &Table::stateChanged),
          lookups(&table, &Table::lookupValuesChanged)
    {
    }
    // Notifications that make a view reread rows.
    qsizetype changes() const
    {
        // current and state are left out of this sum. They are checked on their own: at most one
        // currentChanged and no stateChanged.
        return reset.count() + row.count() + inserted.count() + removed.count() + lookups.count();
    }
    QSignalSpy reset, current, row, inserted, removed, state, lookups;
};

// All rows of the books as the connection sees them, uncommitted writes included.
QStringList books(Database& db)
{
    QStringList rows;
    // The tables are read in a fixed order and each is ordered by rowid, so two dumps of unchanged
    // data compare equal.
    for (const char* table : {"rekeningen", "journaal", "tebetalen", "teontvangen"}) {
        Statement st(db.handle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (st.step()) {
            // Each row becomes the table name followed by every column as text, joined with '|'.
            QStringList values{QString::fromLatin1(table)};
            for (int i = 0; i < st.columnCount(); ++i)
                values << st.column(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QList<double> amounts(Table& items)
{
    QList<double> list;
    // Values are read by row through valueAt, with no cursor moves, so the slot can check the
    // cursor after calling this.
    const int bedrag = items.schema().fieldIndex(QStringLiteral("Bedrag"));
    for (int row = 0; row < items.recordCount(); ++row)
        list << items.valueAt(row, bedrag).toDouble();
    return list;
}
} // namespace

class TestLedgerByKey : public QObject
{
    Q_OBJECT
private slots:
    void oneIncomePostingTellsEachTableOnce_data();
    void oneIncomePostingTellsEachTableOnce();
    void viewsHearOfAChangeWhenTheOutermostTransactionEnds_data();
    void viewsHearOfAChangeWhenTheOutermostTransactionEnds();
    void renamedAccountShowsOnEveryCachedJournalRow_data();
    void renamedAccountShowsOnEveryCachedJournalRow();
    void settlingByRowIdLeavesOtherItemsAlone_data();
    void settlingByRowIdLeavesOtherItemsAlone();
    void settlingAnItemThatIsGoneBooksNothing();
    void missingAccountFailsNamingIt_data();
    void missingAccountFailsNamingIt();
};

void TestLedgerByKey::oneIncomePostingTellsEachTableOnce_data()
{
    QTest::addColumn<int>("financialAccount");
    QTest::addColumn<int>("receivableChanges");
    // Posting to 101 touches no receivable. Posting to 211 adds one receivable item, so that table
    // changes once.
    QTest::newRow("to the bank") << 101 << 0;
    QTest::newRow("to be received") << 211 << 1;
}

void TestLedgerByKey::oneIncomePostingTellsEachTableOnce()
{
    QFETCH(int, financialAccount);
    QFETCH(int, receivableChanges);
    TempAdministration adm;
    DataModule& data = adm.data;
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("eerste"), day, 5.0));
    QVERIFY(adm.ledger.AddReceivable(QStringLiteral("eerste"), day, 5.0));
    // Windows have walked the tables: the rows are read and the cursors stand somewhere.
    QVERIFY(data.rekeningtabel.findNearest(405));
    QVERIFY(data.journaaltabel.first());
    QVERIFY(data.ontvangentabel.first());
    // The view is made before the spies, so its own setup signals are not counted.
    TableModel journalView(&data.journaaltabel, {QStringLiteral("JrNr"), QStringLiteral("van")});
    TableSpies accounts(data.rekeningtabel);
    TableSpies journal(data.journaaltabel);
    TableSpies receivables(data.ontvangentabel);

    EntryPosting posting(data, adm.ledger);
    // postIncome books 40.0 from 703 to the chosen account. Each table may send at most one signal
    // that rereads rows.
    const Result result =
        posting.postIncome(703, financialAccount, QStringLiteral("sponsor"), day, 40.0);
    QVERIFY2(result.ok, qPrintable(result.error));

    QCOMPARE(accounts.changes(), 1);
    QCOMPARE(journal.changes(), 1);
    QCOMPARE(receivables.changes(), receivableChanges);
    for (const TableSpies* spies : {&accounts, &journal, &receivables}) {
        QVERIFY(spies->current.count() <= 1);
        QCOMPARE(spies->state.count(), 0);
    }
    // The views know the new line, and the cursors stand where the windows expect them.
    QCOMPARE(journalView.rowCount(), 2);
    QCOMPARE(journalView.currentRow(), 1);
    QCOMPARE(data.journaaltabel.asInteger(QStringLiteral("JrNr")), 2);
    // The accounts cursor is expected back on record 1, not on 405 where it stood before the
    // posting.
    QCOMPARE(data.rekeningtabel.recNo(), 1);
    QCOMPARE(adm.ledger.balance(703), -40.0);
    // 700 sums 701's -5.0 and 703's -40.0 to -45.0.
    QCOMPARE(adm.ledger.balance(700), -45.0);
    // 101 had 5.0 before, so it ends at 45.0. 211 holds only the new 40.0.
    QCOMPARE(adm.ledger.balance(financialAccount), financialAccount == 101 ? 45.0 : 40.0);
}

void TestLedgerByKey::viewsHearOfAChangeWhenTheOutermostTransactionEnds_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<int>("lines");
    QTest::newRow("commit") << true << 2;
    QTest::newRow("rollback") << false << 0;
}

void TestLedgerByKey::viewsHearOfAChangeWhenTheOutermostTransactionEnds()
{
    QFETCH(bool, commit);
    QFETCH(int, lines);
    TempAdministration adm;
    Table& journal = adm.data.journaaltabel;
    TableModel view(&journal, {QStringLiteral("JrNr")});
    QSignalSpy resets(&journal, &Table::recordsReset);
    {
        // Without commit(), the end of this scope rolls back. Either way, exactly one recordsReset
        // follows, and the view then shows 2 lines after a commit or 0 after a rollback.
        Transaction outer(adm.data.Database1);
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("a"), day, 1.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 102, QStringLiteral("b"), day, 2.0));
        // The table knows its rows at once; its views hear of them once, at the end.
        QCOMPARE(journal.recordCount(), 2);
        QCOMPARE(journal.asString(QStringLiteral("Omschrijving")), QStringLiteral("b"));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(view.rowCount(), 0);
        if (commit)
            QVERIFY(outer.commit());
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(view.rowCount(), lines);
    QCOMPARE(journal.recordCount(), lines);
    // Only entry "a" touched 101, so 101 ends at 1.0 if committed and 0.0 if rolled back. Entry
    // "b" went to 102.
    QCOMPARE(adm.ledger.balance(101), commit ? 1.0 : 0.0);
}

void TestLedgerByKey::renamedAccountShowsOnEveryCachedJournalRow_data()
{
    QTest::addColumn<bool>("behindTheCursor");
    QTest::newRow("edited in the accounts table") << false;
    QTest::newRow("written behind the cursor") << true;
}

void TestLedgerByKey::renamedAccountShowsOnEveryCachedJournalRow()
{
    QFETCH(bool, behindTheCursor);
    TempAdministration adm;
    // Even i posts 101 to 701 and odd i posts 701 to 101. So 701 sits in "naar" on even rows and
    // in "van" on odd rows, which the check loop below relies on.
    for (int i = 0; i < 6; ++i)
        QVERIFY(adm.ledger.PostJournalEntry(i % 2 ? 701 : 101, i % 2 ? 101 : 701,
                                            QStringLiteral("regel"), day, 1.0 + i));
    Table& journal = adm.data.journaaltabel;
    const int van = journal.schema().fieldIndex(QStringLiteral("van"));
    const int naar = journal.schema().fieldIndex(QStringLiteral("naar"));
    TableModel view(&journal,
                    {QStringLiteral("JrNr"), QStringLiteral("van"), QStringLiteral("naar")});
    QSignalSpy shown(&view, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&view, &QAbstractItemModel::modelReset);
    // Fill the row cache and the current record with the old names.
    for (int row = 0; row < journal.recordCount(); ++row)
        QVERIFY(!journal.valueAt(row, van).toString().isEmpty() &&
                !journal.valueAt(row, naar).toString().isEmpty());
    // Row 2 is even, so its "naar" shows 701's current name.
    QVERIFY(journal.moveToRow(2));
    QCOMPARE(journal.asString(QStringLiteral("naar")), QStringLiteral("Contributies"));

    const QString name = QStringLiteral("Lidmaatschap");
    if (behindTheCursor) {
        Transaction transaction(adm.data.Database1);
        // The rename goes straight to SQL. valuesChangedExternally tells the accounts table which
        // column changed, and the views must stay silent until the transaction commits.
        Statement rename(adm.data.Database1.handle(),
                         QStringLiteral("UPDATE rekeningen SET Naam = ? WHERE Nummer = 701"));
        rename.bind(1, name);
        QVERIFY(rename.run());
        adm.data.rekeningtabel.valuesChangedExternally({QStringLiteral("Naam")});
        QCOMPARE(shown.count() + reset.count(), 0);
        QVERIFY(transaction.commit());
    } else {
        // Same rename through the accounts table's own edit and post.
        Table& accounts = adm.data.rekeningtabel;
        QVERIFY(accounts.findNearest(701));
        QVERIFY(accounts.edit());
        QVERIFY(accounts.setValue(QStringLiteral("Naam"), name));
        QVERIFY(accounts.post());
    }

    // Every row has 701 on one side, so each cached value and each view cell must carry the new
    // name.
    for (int row = 0; row < journal.recordCount(); ++row) {
        const int field = row % 2 ? van : naar;
        QCOMPARE(journal.valueAt(row, field).toString(), name);
        QCOMPARE(view.data(view.index(row, field == van ? 1 : 2)).toString(), name);
    }
    QCOMPARE(journal.asString(QStringLiteral("naar")), name);
    // The grid was told once, about the name columns.
    QCOMPARE(reset.count(), 0);
    // dataChanged may come more than once. Each one must start at a name column (column 1 or
    // later) and end at the last row, and no reset may occur.
    QVERIFY(shown.count() >= 1);
    for (const QList<QVariant>& signal : std::as_const(shown)) {
        QVERIFY(signal.at(0).toModelIndex().column() >= 1);
        QCOMPARE(signal.at(1).toModelIndex().row(), journal.recordCount() - 1);
    }
}

void TestLedgerByKey::settlingByRowIdLeavesOtherItemsAlone_data()
{
    QTest::addColumn<bool>("payables");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QList<double>>("after");
    // Items are 100, 200 and 300, and the third is settled. In full, 100 and 200 remain. Partly,
    // the rest stays: 300 - 50 = 250 and 300 - 120 = 180.
    QTest::newRow("payable settled") << true << 300.0 << QList<double>{100, 200};
    QTest::newRow("payable partly") << true << 50.0 << QList<double>{100, 200, 250};
    // 299.995 is within a cent of 300, so the item is removed.
    QTest::newRow("receivable settled") << false << 299.995 << QList<double>{100, 200};
    QTest::newRow("receivable partly") << false << 120.0 << QList<double>{100, 200, 180};
}

void TestLedgerByKey::settlingByRowIdLeavesOtherItemsAlone()
{
    QFETCH(bool, payables);
    QFETCH(double, paid);
    QFETCH(QList<double>, after);
    TempAdministration adm;
    Table& items = payables ? adm.data.betalentabel : adm.data.ontvangentabel;
    QList<qint64> ids;
    for (double amount : {100.0, 200.0, 300.0}) {
        QVERIFY(payables ? adm.ledger.AddPayable(QStringLiteral("post"), day, amount)
                         : adm.ledger.AddReceivable(QStringLiteral("post"), day, amount));
        // Right after each add, currentRowId is the new item's id.
        ids << items.currentRowId();
    }
    // The user picked the last item, then the cursor moved on to the first.
    QVERIFY(items.first());

    EntryPosting posting(adm.data, adm.ledger);
    // The settle call names ids[2] while the cursor stands on ids[0]. Only the third item may
    // change, the cursor stays on the first, and one journal line is booked.
    const Result result =
        payables ? posting.settlePayable(ids[2], 101, QStringLiteral("betaald"), day, paid)
                 : posting.settleReceivable(ids[2], 101, QStringLiteral("ontvangen"), day, paid);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(amounts(items), after);
    QCOMPARE(items.currentRowId(), ids[0]);
    QCOMPARE(items.asFloat(QStringLiteral("Bedrag")), 100.0);
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 1);
}

void TestLedgerByKey::settlingAnItemThatIsGoneBooksNothing()
{
    TempAdministration adm;
    QVERIFY(adm.ledger.AddPayable(QStringLiteral("post"), day, 100.0));
    // The id is kept past the delete, and the snapshot is taken after the delete.
    const qint64 id = adm.data.betalentabel.currentRowId();
    QVERIFY(adm.data.betalentabel.deleteRecord());
    const QStringList before = books(adm.data.Database1);
    EntryPosting posting(adm.data, adm.ledger);
    // Settling a row id that no longer exists must return an error and write nothing, not even a
    // journal line.
    const Result result = posting.settlePayable(id, 101, QStringLiteral("betaald"), day, 100.0);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(books(adm.data.Database1), before);
}

void TestLedgerByKey::missingAccountFailsNamingIt_data()
{
    QTest::addColumn<bool>("posting");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("missing");
    // 102 is beside 103, which a search for the nearest number would find.
    QTest::newRow("posting from it") << true << 102 << 101 << 102;
    // 5555 was never in the chart. 99 is absent as a target. 102 is deleted before the call.
    QTest::newRow("posting to it") << true << 701 << 5555 << 5555;
    QTest::newRow("total into it") << false << 99 << 101 << 99;
    QTest::newRow("total from it") << false << 100 << 102 << 102;
}

void TestLedgerByKey::missingAccountFailsNamingIt()
{
    QFETCH(bool, posting);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, missing);
    TempAdministration adm;
    // The entry and the recomputed totals give 103 a balance before 102 disappears.
    QVERIFY(adm.ledger.PostJournalEntry(701, 103, QStringLiteral("contributie"), day, 25.0));
    QVERIFY(adm.ledger.RecomputeAllTotals(false));
    // 102 is deleted straight in SQL, and refresh() reloads the accounts table so its rows match
    // the database.
    Statement remove(adm.data.Database1.handle(),
                     QStringLiteral("DELETE FROM rekeningen WHERE Nummer = 102"));
    QVERIFY(remove.run());
    QVERIFY(adm.data.rekeningtabel.refresh());
    const QStringList before = books(adm.data.Database1);

    const Result result =
        posting ? adm.ledger.PostJournalEntry(first, second, QStringLiteral("fout"), day, 10.0)
                : adm.ledger.SumAccountsInto(first, {second, 103});
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QString::number(missing)), qPrintable(result.error));
    QVERIFY(!adm.data.Database1.inTransaction());
    QCOMPARE(books(adm.data.Database1), before);
}

QTEST_GUILESS_MAIN(TestLedgerByKey)
#include "test_ledger_by_key.moc"
