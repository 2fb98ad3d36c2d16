/*
 * Runs collection_runner as a child process that raises SIGKILL at a named step, then reopens the
 * same temporary administration in the test process. There it compares the bookings, the output
 * folder and CollectionFile's findings with what that step must leave. prepare seeds the drive for
 * each row, books reads the state back through SQL and the ledger, runUntil turns the child's end
 * into a word, and filesIn lists what landed in the output folder. After any repair, a second
 * child run is made to the end, and the books must then hold exactly one active run whatever the
 * first run did.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/collection/collection_file.h"
#include "core/collection/collection_run.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"

// Kills a collection run at each of its steps in a real child process and checks, after
// every kill, the rule between a run and its file: a file under the run's name exists
// exactly when the run is booked, one file per run, and after the repair the next run never
// collects a member-month a second time.
class TestCrashCollection : public QObject
{
    Q_OBJECT

    static constexpr int Members = 3;

    // What the books show of collection runs after a child process ended: how many runs have
    // status 'actief', the balance of account 211, and the highest message id among those active
    // runs.
    struct Books
    {
        int activeRuns = 0;
        double receivables = 0;
        QString messageId;
    };

    // Seeds a fresh administration with creditor settings and Members members, each with a bank
    // account and a mandate of 10 a month. A run over March then books 3 × 10 = 30, which is the
    // receivable the test expects once a run is booked. A failed check returns from prepare with
    // the row marked failed.
    static void prepare(const QString& drive)
    {
        DataModule data;
        data.SelectAdministration(drive, 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        CreditorSettings creditor;
        creditor.name = QStringLiteral("Muziekvereniging Crescendo");
        creditor.iban = QStringLiteral("NL44RABO0123456789");
        creditor.creditorId = QStringLiteral("NL88ZZZ403419740000");
        QVERIFY(creditor.save(data.Database1));
        Table& members = data.ledentabel;
        for (int i = 0; i < Members; ++i) {
            QVERIFY(members.append());
            members.setValue(QStringLiteral("Naam"), QStringLiteral("Lid %1").arg(i));
            members.setValue(QStringLiteral("BankGiro"), QStringLiteral("NL91ABNA0417164300"));
            QVERIFY(members.post());
            const int number = MemberNumber::of(data.Database1, members.currentRowId());
            Mandate mandate = MandateStore::proposal(number, QString(), QDate(2024, 1, 15));
            mandate.monthlyAmount = 10;
            QVERIFY(MandateStore(data.Database1).save(mandate));
        }
    }

    // An aggregate without GROUP BY always yields one row, so step() succeeds even with no active
    // run, and the count is then 0.
    static Books books(DataModule& data)
    {
        Books books;
        Statement st(data.Database1.handle(),
                     QStringLiteral("SELECT COUNT(*), MAX(MsgId) FROM incassoruns WHERE Status "
                                    "= 'actief'"));
        if (st.step()) {
            books.activeRuns = int(st.columnInt64(0));
            books.messageId = st.column(1).toString();
        }
        Ledger ledger(data);
        books.receivables = ledger.balance(211);
        return books;
    }

    // Gives 'hangt' when the child is still running after 60 seconds, and 'gestopt' when it died
    // of a signal such as the runner's SIGKILL. Otherwise it gives the trimmed standard output:
    // 'klaar' after a finished run, or empty when make failed with exit code 1.
    static QString runUntil(const QString& drive, const QString& fileName, const QString& step)
    {
        QProcess runner;
        runner.start(QStringLiteral(COLLECTION_RUNNER), {drive, fileName, step});
        if (!runner.waitForFinished(60000))
            return QStringLiteral("hangt");
        return runner.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("gestopt")
                   : QString::fromUtf8(runner.readAllStandardOutput()).trimmed();
    }

    // The pattern *.xml* also matches names that go on after '.xml', so anything of that kind left
    // beside the run's file shows up in the folder comparison.
    static QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.xml*")}, QDir::Files, QDir::Name);
    }

private slots:
    // A kill after the temporary file must leave no booking and one finding. A kill after the
    // commit leaves a booked run with one finding. A kill after the rename, or no kill at all,
    // leaves a booked run with no finding.
    void killedRunIsFoundAndPutRight_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("booked");
        QTest::addColumn<int>("findings");
        QTest::newRow("after the temporary file")
            << QStringLiteral("tijdelijk bestand") << false << 1;
        QTest::newRow("after the commit") << QStringLiteral("geboekt") << true << 1;
        QTest::newRow("after the rename") << QStringLiteral("hernoemd") << true << 0;
        QTest::newRow("not killed") << QStringLiteral("geen") << true << 0;
    }
    void killedRunIsFoundAndPutRight()
    {
        QFETCH(QString, step);
        QFETCH(bool, booked);
        QFETCH(int, findings);
        QTemporaryDir drive;
        QTemporaryDir out;
        // Both folders are new for each row, so every row starts from the same three members and
        // no runs.
        prepare(drive.path());
        const QString fileName = out.filePath(QStringLiteral("incasso.xml"));
        // Only the step 'geen' lets the child reach its print; every other step must end in a
        // crash exit.
        QCOMPARE(runUntil(drive.path(), fileName, step), step == QLatin1String("geen")
                                                             ? QStringLiteral("klaar")
                                                             : QStringLiteral("gestopt"));

        DataModule data;
        data.SelectAdministration(drive.path(), 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        const Books after = books(data);
        QCOMPARE(after.activeRuns, booked ? 1 : 0);
        // A booked run shows 3 × 10 = 30 as receivable; an unbooked one shows nothing.
        QCOMPARE(after.receivables, booked ? 30.0 : 0.0);
        // Whatever the moment of the kill: no file under the run's name without its booking.
        if (QFile::exists(fileName))
            QVERIFY(booked);

        QList<CollectionFile::Finding> found;
        QVERIFY(CollectionFile::inspect(data.Database1, &found));
        QCOMPARE(found.size(), findings);
        if (findings > 0) {
            QVERIFY(!CollectionFile::describe(found).isEmpty());
            // No second run while the first is not put right.
            Ledger ledger(data);
            CollectionRun run(data, ledger);
            CollectionRun::Request request;
            request.months = {3};
            request.today = QDate(2026, 3, 2);
            request.collectionDate = QDate(2026, 3, 20);
            request.now = QDateTime(request.today, QTime(11, 0));
            // Written to another file name, so incasso.xml stays as the kill left it for the
            // repair.
            const Result refused = run.make(request, out.filePath(QStringLiteral("ander.xml")));
            QVERIFY(!refused);
            QVERIFY2(refused.error.contains(QStringLiteral("niet afgemaakt")),
                     qPrintable(refused.error));
            // repair gets the findings just reported; its effect is checked only through the
            // inspection and folder contents that follow.
            const Result repaired = CollectionFile::repair(data.Database1, found);
            QVERIFY2(repaired, qPrintable(repaired.error));
        }
        QVERIFY(CollectionFile::inspect(data.Database1, &found));
        QVERIFY(found.isEmpty());
        // Afterwards the file is there exactly when the run is booked, once, with the run's
        // own message id.
        QCOMPARE(filesIn(out.path()),
                 booked ? QStringList{QStringLiteral("incasso.xml")} : QStringList{});
        if (booked) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray xml = file.readAll();
            // The MsgId of the active run must be the one in the file, which ties the file to its
            // booking, and there must be one EndToEndId per member.
            QVERIFY(xml.contains(("<MsgId>" + after.messageId + "</MsgId>").toUtf8()));
            QCOMPARE(xml.count("<EndToEndId>"), Members);
        }
        // Both are released before the next child process opens the same administration.
        data.CloseAllTables();
        data.Database1.disconnect();

        // The next run collects only what nobody collected yet.
        const QString second = out.filePath(QStringLiteral("tweede.xml"));
        const QString outcome = runUntil(drive.path(), second, QStringLiteral("geen"));
        // With the first run booked, the second does not finish with 'klaar' and writes no
        // tweede.xml; otherwise the second run becomes the only run.
        QCOMPARE(outcome == QLatin1String("klaar"), !booked);
        QCOMPARE(QFile::exists(second), !booked);
        DataModule again;
        again.SelectAdministration(drive.path(), 0);
        QCOMPARE(again.OpenAllTables().error, QString());
        const Books last = books(again);
        // Either way exactly one run is active with 30 receivable, so no member-month was
        // collected twice.
        QCOMPARE(last.activeRuns, 1);
        QCOMPARE(last.receivables, 30.0);
    }
};

QTEST_MAIN(TestCrashCollection)
#include "test_crash_collection.moc"
