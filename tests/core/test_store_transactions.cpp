#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sqlite3.h>

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "support/temp_administration.h"

namespace {

// The texts of a table as a second connection reads them from the file, in insertion order.
QStringList textsInFile(const QString& fileName, const QString& sql)
{
    sqlite3* handle = nullptr;
    QStringList texts;
    if (sqlite3_open_v2(fileName.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        Statement st(handle, sql);
        while (st.step())
            texts << st.column(0).toString();
        if (!st.ok())
            texts << QStringLiteral("<fout: %1>").arg(st.error());
    }
    sqlite3_close(handle);
    return texts;
}

// A database file with one table of unique texts, a table whose rows must point at one of
// those texts by the time of COMMIT (so a commit can be made to fail), and a trigger that
// makes SQLite itself roll back the whole transaction.
struct TempDatabase
{
    QTemporaryDir dir;
    Database db;

    TempDatabase()
    {
        db.setFileName(dir.filePath(QStringLiteral("proef.db")));
        for (const Result& step :
             {db.create(), db.connect(), db.exec("PRAGMA foreign_keys = ON"),
              db.exec("CREATE TABLE regels (tekst TEXT PRIMARY KEY)"),
              db.exec("CREATE TABLE verwijzingen (naar TEXT REFERENCES regels (tekst) "
                      "DEFERRABLE INITIALLY DEFERRED)"),
              db.exec("CREATE TRIGGER stop BEFORE INSERT ON regels WHEN NEW.tekst = 'stop' "
                      "BEGIN SELECT RAISE(ROLLBACK, 'gestopt'); END")})
            if (!step)
                qFatal("%s", qPrintable(step.error));
    }

    bool write(const QString& text)
    {
        return bool(db.exec(QStringLiteral("INSERT INTO regels VALUES ('%1')").arg(text)));
    }
    // Passes the statement, fails only at COMMIT.
    bool writeDanglingReference()
    {
        return bool(db.exec(QStringLiteral("INSERT INTO verwijzingen VALUES ('nergens')")));
    }
    QStringList inFile() const
    {
        return textsInFile(db.fileName(),
                           QStringLiteral("SELECT tekst FROM regels ORDER BY rowid"));
    }
    bool sqliteInTransaction() const { return sqlite3_get_autocommit(db.handle()) == 0; }
};

// Empty when the guards (outermost first) agree with SQLite: the outermost is open exactly
// when SQLite is inside a transaction, the open guards are the outer ones and there are as
// many as the database has levels.
QString disagreement(const TempDatabase& t, const QList<const Transaction*>& guards)
{
    int open = 0;
    for (int i = 0; i < guards.size(); ++i) {
        if (!guards[i]->isOpen())
            continue;
        if (open < i)
            return QStringLiteral("guard %1 is open inside a closed one").arg(i);
        ++open;
    }
    if (!guards.isEmpty() && guards.first()->isOpen() != t.sqliteInTransaction())
        return QStringLiteral("outer guard open: %1, SQLite in a transaction: %2")
            .arg(guards.first()->isOpen())
            .arg(t.sqliteInTransaction());
    if (open != t.db.transactionDepth())
        return QStringLiteral("%1 guards open, depth %2").arg(open).arg(t.db.transactionDepth());
    return {};
}

} // namespace

class TestStoreTransactions : public QObject
{
    Q_OBJECT

private slots:
    // The inner level fails and is undone; the outer level goes on and commits. With a middle
    // level around the failing one, the middle commits in between (the shape that once ended
    // the outer SQL transaction while its guard still said open).
    void anInnerFailureUndoesOnlyItsOwnPart_data()
    {
        QTest::addColumn<bool>("throughMiddle");
        QTest::addColumn<bool>("outerCommitFails");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("outer commits") << false << false << QStringList{"buiten 1", "buiten 2"};
        QTest::newRow("middle commits, outer commits")
            << true << false << QStringList{"buiten 1", "midden", "buiten 2"};
        QTest::newRow("outer commit fails") << false << true << QStringList{};
        QTest::newRow("middle commits, outer commit fails") << true << true << QStringList{};
    }
    void anInnerFailureUndoesOnlyItsOwnPart()
    {
        QFETCH(bool, throughMiddle);
        QFETCH(bool, outerCommitFails);
        QFETCH(QStringList, expected);
        TempDatabase t;
        QSignalSpy rolledBack(&t.db, &Database::rolledBack);
        {
            Transaction outer(t.db);
            QVERIFY(outer.isOpen());
            QVERIFY(t.write("buiten 1"));
            {
                std::optional<Transaction> middle;
                if (throughMiddle) {
                    middle.emplace(t.db);
                    QVERIFY(t.write("midden"));
                }
                const Transaction* middleGuard = middle ? &*middle : nullptr;
                QList<const Transaction*> guards{&outer};
                if (middleGuard)
                    guards << middleGuard;
                {
                    Transaction inner(t.db);
                    QVERIFY(t.write("binnen"));
                    QCOMPARE(disagreement(t, guards + QList<const Transaction*>{&inner}),
                             QString());
                    QVERIFY(!t.write("buiten 1")); // the step that fails
                }
                QCOMPARE(rolledBack.count(), 1);
                QCOMPARE(disagreement(t, guards), QString());
                QCOMPARE(t.db.transactionDepth(), throughMiddle ? 2 : 1);
                if (middle)
                    QVERIFY2(middle->commit(), qPrintable(middle->error()));
            }
            QVERIFY(outer.isOpen());
            QVERIFY(t.sqliteInTransaction());
            QVERIFY(t.write("buiten 2"));
            if (outerCommitFails)
                QVERIFY(t.writeDanglingReference());
            QCOMPARE(outer.commit(), !outerCommitFails);
            QCOMPARE(outer.error().isEmpty(), !outerCommitFails);
            QCOMPARE(disagreement(t, {&outer}), QString());
        }
        QVERIFY(!t.sqliteInTransaction());
        QCOMPARE(t.inFile(), expected);
    }

    // The middle level rolls back after the innermost one committed into it: the innermost
    // work goes with the middle, the outer work stays.
    void threeLevels_data()
    {
        QTest::addColumn<bool>("explicitRollback");
        QTest::newRow("rollback()") << true;
        QTest::newRow("guard leaves scope") << false;
    }
    void threeLevels()
    {
        QFETCH(bool, explicitRollback);
        TempDatabase t;
        {
            Transaction outer(t.db);
            QVERIFY(t.write("buiten 1"));
            {
                Transaction middle(t.db);
                QVERIFY(t.write("midden"));
                {
                    Transaction innermost(t.db);
                    QVERIFY(t.write("binnenst"));
                    QCOMPARE(disagreement(t, {&outer, &middle, &innermost}), QString());
                    QCOMPARE(t.db.transactionDepth(), 3);
                    QVERIFY2(innermost.commit(), qPrintable(innermost.error()));
                    QCOMPARE(disagreement(t, {&outer, &middle, &innermost}), QString());
                }
                if (explicitRollback) {
                    middle.rollback();
                    QVERIFY(middle.error().isEmpty());
                    QCOMPARE(disagreement(t, {&outer, &middle}), QString());
                }
            }
            QCOMPARE(disagreement(t, {&outer}), QString());
            QCOMPARE(t.db.transactionDepth(), 1);
            QVERIFY(t.write("buiten 2"));
            QVERIFY2(outer.commit(), qPrintable(outer.error()));
        }
        QCOMPARE(t.inFile(), (QStringList{"buiten 1", "buiten 2"}));
        // The savepoint stack is back in step: a new transaction starts at the outermost level.
        Transaction next(t.db);
        QCOMPARE(t.db.transactionDepth(), 1);
        QVERIFY(t.write("daarna"));
        QVERIFY(next.commit());
        QCOMPARE(t.inFile(), (QStringList{"buiten 1", "buiten 2", "daarna"}));
    }

    // A trigger's RAISE(ROLLBACK) ends the whole transaction inside SQLite; no guard may go
    // on saying open, and what follows is not taken for part of the old transaction.
    void guardsFollowARollbackBySqliteItself()
    {
        TempDatabase t;
        QSignalSpy rolledBack(&t.db, &Database::rolledBack);
        {
            Transaction outer(t.db);
            QVERIFY(t.write("buiten"));
            Transaction inner(t.db);
            QVERIFY(t.write("binnen"));
            QVERIFY(!t.write("stop"));
            QVERIFY(!t.sqliteInTransaction());
            QCOMPARE(disagreement(t, {&outer, &inner}), QString());
            QVERIFY(!inner.commit());
            QCOMPARE(inner.error(), Database::endedBySqliteMessage());
            QCOMPARE(rolledBack.count(), 1);
            QVERIFY(!outer.commit());
            QVERIFY(!outer.error().isEmpty());
        }
        QCOMPARE(t.inFile(), QStringList{});
        Transaction next(t.db);
        QCOMPARE(t.db.transactionDepth(), 1);
        QVERIFY(t.write("daarna"));
        QVERIFY(next.commit());
        QCOMPARE(t.inFile(), QStringList{"daarna"});
    }

    void endingWithNothingOpenIsReported_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void endingWithNothingOpenIsReported()
    {
        QFETCH(bool, commit);
        TempDatabase t;
        QSignalSpy rolledBack(&t.db, &Database::rolledBack);
        const Result ended = commit ? t.db.commit() : t.db.rollback();
        QVERIFY(!ended);
        QVERIFY(!ended.error.isEmpty());
        QCOMPARE(rolledBack.count(), 0);
        // A guard ended twice says so too.
        Transaction once(t.db);
        QVERIFY(t.write("een"));
        QVERIFY(once.commit());
        QVERIFY(!once.commit());
        QVERIFY(!once.error().isEmpty());
        QCOMPARE(t.inFile(), QStringList{"een"});
    }

    // Ending an outer guard while an inner one is still open is the caller's mistake: it is
    // reported, everything since the outer guard began is undone and no guard stays open.
    void anOuterGuardEndedBeforeItsInnerIsReported_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }
    void anOuterGuardEndedBeforeItsInnerIsReported()
    {
        QFETCH(bool, commit);
        TempDatabase t;
        {
            Transaction outer(t.db);
            QVERIFY(t.write("buiten"));
            Transaction inner(t.db);
            QVERIFY(t.write("binnen"));
            if (commit)
                QVERIFY(!outer.commit());
            else
                outer.rollback();
            QVERIFY(!outer.error().isEmpty());
            QCOMPARE(disagreement(t, {&outer, &inner}), QString());
            QVERIFY(!inner.isOpen());
            QVERIFY(!inner.commit());
            QVERIFY(!inner.error().isEmpty());
        }
        QCOMPARE(t.inFile(), QStringList{});
    }

    // Undoing an inner level undoes rows a table cursor already shows, so the tables reread.
    void aTableRereadsAfterAnInnerRollback()
    {
        TempAdministration adm;
        Table& members = adm.data.ledentabel;
        const auto add = [&](const QString& name) {
            return members.append() && members.setValue("Naam", name) && members.post();
        };
        {
            Transaction outer(adm.data.Database1);
            QVERIFY(add("Buiten"));
            {
                Transaction inner(adm.data.Database1);
                QVERIFY(add("Binnen"));
                QCOMPARE(members.recordCount(), 2);
            }
            QCOMPARE(members.recordCount(), 1);
            QVERIFY(add("Daarna"));
            QVERIFY2(outer.commit(), qPrintable(outer.error()));
        }
        QCOMPARE(members.recordCount(), 2);
        QCOMPARE(textsInFile(adm.fileName(), "SELECT Naam FROM leden ORDER BY rowid"),
                 (QStringList{"Buiten", "Daarna"}));
    }
};

QTEST_GUILESS_MAIN(TestStoreTransactions)
#include "test_store_transactions.moc"
