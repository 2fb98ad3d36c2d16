/*
 * Checks that each kind of mandate edit reports the right result, writes rows only when something
 * changed, and marks the data changed exactly then. It also checks that a save made inside a
 * caller's transaction is undone with it. Each row loads member 1's mandate, saves it first unless
 * the row is about a new one, clears the change marks and counts writes before the edit.
 */
#include "core/members/mandate_editing.h"

#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "support/temp_administration.h"

// A mandate edited in the member window: each change is one transaction that marks the data
// changed, and only a change that was written marks anything.
class TestMandateEditing : public QObject
{
    Q_OBJECT

private:
    // Rows written by this connection so far.
    static qint64 writes(TempAdministration& adm)
    {
        // SQLite's total_changes() counts rows inserted, updated or deleted on this connection
        // since it opened; -1 means the query gave no row.
        Statement st(adm.data.Database1.handle(), QStringLiteral("SELECT total_changes()"));
        return st.step() ? st.columnInt64(0) : -1;
    }

private slots:
    void onlyAWrittenChangeIsMarked_data();
    void onlyAWrittenChangeIsMarked();
    void savedInsideACallersTransactionGoesWithIt();
};

void TestMandateEditing::onlyAWrittenChangeIsMarked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("written");
    QTest::newRow("new mandate") << "new" << true;
    QTest::newRow("amount changed") << "amount" << true;
    QTest::newRow("same again") << "same" << false;
    QTest::newRow("refused reference") << "refused" << false;
    QTest::newRow("removed") << "remove" << true;
}

void TestMandateEditing::onlyAWrittenChangeIsMarked()
{
    QFETCH(QString, change);
    QFETCH(bool, written);
    TempAdministration adm;
    MandateEditing editing(adm.data);
    Mandate mandate;
    // The amount arrives as text with a decimal comma; a member without a stored mandate loads one
    // with stored false.
    QVERIFY(editing.load(1, QStringLiteral("12,50"), mandate));
    QVERIFY(!mandate.stored);
    if (change != QLatin1String("new"))
        QVERIFY(editing.save(mandate));
    adm.data.changes.clear();
    const qint64 before = writes(adm);

    Result result;
    if (change == QLatin1String("remove")) {
        result = editing.remove(1);
    } else {
        if (change == QLatin1String("amount"))
            mandate.monthlyAmount = 15;
        if (change == QLatin1String("refused"))
            mandate.id = QStringLiteral("Müller");
        result = editing.save(mandate);
    }

    QCOMPARE(bool(result), change != QLatin1String("refused"));
    QCOMPARE(writes(adm) > before, written);
    QCOMPARE(adm.data.changes.DataChanged(), written ? 1 : 0);
    Mandate read;
    QVERIFY(editing.load(1, QString(), read));
    QCOMPARE(read.stored, change != QLatin1String("remove"));
    if (change == QLatin1String("amount"))
        QCOMPARE(read.monthlyAmount, 15.0);
}

void TestMandateEditing::savedInsideACallersTransactionGoesWithIt()
{
    TempAdministration adm;
    MandateEditing editing(adm.data);
    Mandate mandate;
    QVERIFY(editing.load(3, QString(), mandate));
    {
        // The outer transaction ends without commit, so the save inside it is rolled back and the
        // mandate reads as not stored.
        Transaction outer(adm.data.Database1);
        QVERIFY(editing.save(mandate));
        // The caller gives up: the mandate goes with its transaction.
    }
    Mandate read;
    QVERIFY(editing.load(3, QString(), read));
    QVERIFY(!read.stored);
}

QTEST_GUILESS_MAIN(TestMandateEditing)
#include "test_mandate_editing.moc"
