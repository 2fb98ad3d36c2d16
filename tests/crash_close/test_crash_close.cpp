/*
 * Fills one administration with a seeded year of postings, open items and members, snapshots it as
 * m_before, and then only ever copies it, so every run starts from the same file. Each test first
 * runs the action uninterrupted on a copy to get the "after" snapshot, then kills the runner on
 * fresh copies, either after a random delay or at a named step of the close. Every killed copy is
 * judged by two things together: its books after the next start settles archive leftovers, and the
 * state of its archive folder. initTestCase must run first, because every check compares against
 * m_before.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sqlite3.h>

#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/archive/archive_leftovers.h"
#include "core/archive/archive_writer.h"
#include "core/data/data_module.h"
#include "core/data/schema.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "crash_close/books_snapshot.h"

// Kills the year-end close and the clean slate at random moments while they run on a well
// filled administration, and checks after every kill that the books are exactly as before
// the action or exactly as after it: journal, balances, member flags and open items alike.
// The year-end close archives the year first: after a kill and the next start the year is
// either open with no archive under its name, or closed with its complete, verified archive.
class TestCrashClose : public QObject
{
    Q_OBJECT

    static constexpr int Members = 4000;
    // The two counts set the lower bound that initTestCase demands of the pristine snapshot: more
    // lines than JournalLines + Members.
    static constexpr int JournalLines = 4000;
    static constexpr int OpenItems = 300;
    // Random kills per action in the first test; at least one of them must land while the action
    // is still running.
    static constexpr int Rounds = 12;

    // Never handed to the runner itself, only copied by freshCopy, so a kill can never spoil the
    // source of later rounds.
    QTemporaryDir m_pristine;
    // The books before any action; the archive written by the close must match them too, not only
    // the killed books.
    QStringList m_before;

    QString pristineFile() const { return DataModule::administrationFile(m_pristine.path(), 0); }

    // bounded(2) picks a cash account from 101–103 or a bank account from 111–112; one posting in
    // three is an expense to 401–405, the rest income from 701–705. Amounts are whole cents, from
    // 0.01 up to 499.99.
    static void postYear(Ledger& ledger, QRandomGenerator& random)
    {
        for (int i = 0; i < JournalLines; ++i) {
            const int money = random.bounded(2) ? 101 + random.bounded(3) : 111 + random.bounded(2);
            const double amount = random.bounded(1, 50000) / 100.0;
            const QDate date = QDate(2024, 1, 1).addDays(random.bounded(365));
            const Result posted = random.bounded(3) == 0
                                      ? ledger.PostJournalEntry(money, 401 + random.bounded(5),
                                                                "uitgave", date, amount)
                                      : ledger.PostJournalEntry(701 + random.bounded(5), money,
                                                                "contributie", date, amount);
            QVERIFY2(posted.ok, qPrintable(posted.error));
        }
        // Each round pairs a journal line with an open item of the same amount, one payable on 201
        // and one receivable on 211, so both accounts carry item tables the close has to handle.
        for (int i = 0; i < OpenItems; ++i) {
            const double amount = random.bounded(1, 20000) / 100.0;
            QVERIFY(ledger.PostJournalEntry(201, 441, "rekening", QDate(2024, 5, 1), amount));
            QVERIFY(ledger.AddPayable("rekening", QDate(2024, 5, 1), amount));
            QVERIFY(ledger.PostJournalEntry(711, 211, "sponsor", QDate(2024, 6, 1), amount));
            QVERIFY(ledger.AddReceivable("sponsor", QDate(2024, 6, 1), amount));
        }
    }

    // The columns are Naam plus the month fields for the prefixes "A", none and "V", each filled
    // with a random 0 or 1.
    static void addMembers(DataModule& data, QRandomGenerator& random)
    {
        QStringList fields{"Naam"};
        for (const QString& prefix : {QString("A"), QString(), QString("V")})
            fields << Schema::monthFields(prefix);
        // One placeholder per column, so the insert stays valid whatever count Schema::monthFields
        // returns.
        QStringList marks(fields.size(), "?");
        Statement insert(data.Database1.handle(),
                         QStringLiteral("INSERT INTO leden (%1) VALUES (%2)")
                             .arg(fields.join(", "), marks.join(", ")));
        for (int i = 0; i < Members; ++i) {
            insert.reset();
            // Zero padded to five digits, e.g. member 42 is "Lid 00042", so names keep the same
            // order as text and as numbers.
            QVariantList values{QStringLiteral("Lid %1").arg(i, 5, 10, QLatin1Char('0'))};
            for (int flag = 1; flag < fields.size(); ++flag)
                values << int(random.bounded(2));
            QVERIFY(insert.bindAll(values));
            QVERIFY2(insert.run(), qPrintable(insert.error()));
        }
    }

    // The books as the next start finds them, after it settled what a killed close left.
    static QStringList snapshotOf(const QString& drive)
    {
        DataModule data;
        data.SelectAdministration(drive, 0);
        const QString error = data.OpenAllTables().error;
        // A one-line "FOUT" list can never equal a real snapshot, so the caller's comparison fails
        // and the error appears in its message.
        if (!error.isEmpty())
            return {QStringLiteral("FOUT: ") + error};
        // A killed close may leave archive work half done; settling it here is what the next start
        // does before anyone reads the books.
        ArchiveLeftovers::settle(data.Database1);
        Statement integrity(data.Database1.handle(), "PRAGMA integrity_check");
        if (!integrity.step() || integrity.column(0).toString() != "ok")
            return {QStringLiteral("FOUT: bestand beschadigd")};
        return booksSnapshot(data.Database1.handle());
    }

    static constexpr int ArchivedYear = 2024;

    // "geen" without any archive file, "compleet" with the year's archive verified against
    // the key the close left in the books and holding the books as they were before it.
    QString archiveState(const QString& drive) const
    {
        // The checks run in order: files still being written, then no archive at all, then an
        // archive under another year's name, and only then the key check and the contents of the
        // year's own file.
        const QString live = DataModule::administrationFile(drive, 0);
        if (!ArchiveFolder::buildingFiles(live).isEmpty())
            return QStringLiteral("halfgeschreven archief blijft liggen");
        const QString file = ArchiveFolder::fileOf(live, ArchivedYear);
        if (ArchiveFolder::files(live).isEmpty())
            return QStringLiteral("geen");
        if (!QFileInfo::exists(file))
            return QStringLiteral("archief onder een andere naam");
        QString key;
        sqlite3* books = nullptr;
        if (Database::openReadOnly(live, &books) == 0) {
            Statement st(books, "SELECT waarde FROM instellingen WHERE sleutel = ?");
            st.bindAll({QLatin1String(ArchiveWriter::BooksKey)});
            key = st.step() ? st.column(0).toString() : QString();
        }
        // Called even when the open failed; sqlite3_close accepts a null handle and then does
        // nothing.
        sqlite3_close(books);
        if (const Result verified = ArchiveWriter::verify(file, key); !verified)
            return verified.error;
        ArchiveConnection archive;
        if (!archive.open(file) || booksSnapshot(archive.handle()) != m_before)
            return QStringLiteral("archief wijkt af van de boeken voor de afsluiting");
        return QStringLiteral("compleet");
    }

    // Checks one killed or finished run: books as before and no archive, or as after with it.
    void checkAfterKill(const QString& drive, const QStringList& after, const QString& what,
                        int* asBefore, int* asAfter) const
    {
        // "As before" counts only with no archive and "as after" only with a complete one, so
        // books after the close without their archive fail, and so does the reverse.
        const QStringList books = snapshotOf(drive);
        const QString archive = archiveState(drive);
        if (books == m_before && archive == QLatin1String("geen"))
            ++*asBefore;
        else if (books == after && archive == QLatin1String("compleet"))
            ++*asAfter;
        else
            QFAIL(qPrintable(QStringLiteral("%1: archief %2; voor %3; na %4")
                                 .arg(what, archive, firstDifference(books, m_before),
                                      firstDifference(books, after))));
    }

    // Returns the drive path, or an empty string when the copy fails, which every caller checks.
    QString freshCopy(QTemporaryDir& dir) const
    {
        const QString file = DataModule::administrationFile(dir.path(), 0);
        QDir().mkpath(QFileInfo(file).path());
        return QFile::copy(pristineFile(), file) ? dir.path() : QString();
    }

    struct Run
    {
        bool finished = false;
        qint64 elapsedMicroseconds = 0;
    };

    // Starts the action and, when `killAfter` is not negative, kills it that many
    // microseconds after it announced its start.
    // With `stopAt`, the close stops at that step and is killed there.
    static Run runAction(const QString& drive, const QString& action, qint64 killAfter,
                         const QString& stopAt = QString())
    {
        Run run;
        QProcess runner;
        // The step name is passed only when given, so without it the runner reads no third
        // argument and sets no stop.
        runner.start(CLOSE_RUNNER, stopAt.isEmpty() ? QStringList{drive, action}
                                                    : QStringList{drive, action, stopAt});
        if (!runner.waitForStarted())
            return run;
        QByteArray out;
        while (!out.contains("start\n") && runner.waitForReadyRead(30000))
            out += runner.readAllStandardOutput();
        // The clock starts once "start" is read, so the delay and the elapsed time leave out
        // process launch and opening the books.
        QElapsedTimer clock;
        clock.start();
        if (!stopAt.isEmpty()) {
            // Waits for the runner to report that it is parked at the step; the state check stops
            // the loop if the runner ends without reaching it.
            while (!out.contains("stap ") && runner.state() == QProcess::Running &&
                   runner.waitForReadyRead(30000))
                out += runner.readAllStandardOutput();
            ::kill(pid_t(runner.processId()), SIGKILL);
        } else if (killAfter >= 0) {
            // A killAfter of -1 skips both kills, so the run goes to its end; runAction does that
            // for the reference and timing runs.
            QThread::usleep(quint64(killAfter));
            ::kill(pid_t(runner.processId()), SIGKILL);
        }
        runner.waitForFinished(60000);
        run.elapsedMicroseconds = clock.nsecsElapsed() / 1000;
        out += runner.readAllStandardOutput();
        // Only a complete "klaar" line counts, so output cut off by the kill is never taken as a
        // finished run.
        run.finished = out.split('\n').contains("klaar");
        return run;
    }

    // Names the first differing line; with equal prefixes it reports lengths instead, e.g. 3 and 4
    // lines give "lengte 3 <> 4".
    static QString firstDifference(const QStringList& a, const QStringList& b)
    {
        for (int i = 0; i < qMin(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                return QStringLiteral("regel %1: %2 <> %3").arg(i).arg(a[i], b[i]);
        return QStringLiteral("lengte %1 <> %2").arg(a.size()).arg(b.size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pristine.isValid());
        DataModule data;
        data.SelectAdministration(m_pristine.path(), 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        Ledger ledger(data);
        // A fixed seed gives the same pristine books every time the test runs.
        QRandomGenerator random(20241231);
        {
            // One transaction around all inserts makes filling the file fast and leaves it whole
            // or not at all.
            Transaction transaction(data.Database1);
            postYear(ledger, random);
            addMembers(data, random);
            QVERIFY(ledger.RecomputeAllTotals(false));
            QVERIFY(transaction.commit());
        }
        // Closing and disconnecting lets snapshotOf open the file from scratch, as a new program
        // would.
        data.CloseAllTables();
        data.Database1.disconnect();
        m_before = snapshotOf(m_pristine.path());
        QVERIFY(m_before.size() > JournalLines + Members);
    }

    void killedActionLeavesTheBooksBeforeOrAfter_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("year-end close") << QString("jaarafsluiting");
        QTest::newRow("clean slate") << QString("schonelei");
    }
    void killedActionLeavesTheBooksBeforeOrAfter()
    {
        QFETCH(QString, action);
        // An uninterrupted run gives the books after the action and how long it takes.
        QTemporaryDir reference;
        const QString referenceDrive = freshCopy(reference);
        QVERIFY(!referenceDrive.isEmpty());
        Run full = runAction(referenceDrive, action, -1);
        QVERIFY(full.finished);
        const QStringList after = snapshotOf(referenceDrive);
        // The kills are spread over the quickest of a few runs: one run slowed down by a busy
        // machine would put every kill after the action's end.
        for (int again = 0; again < 2; ++again) {
            QTemporaryDir timing;
            const QString timingDrive = freshCopy(timing);
            QVERIFY(!timingDrive.isEmpty());
            const Run rerun = runAction(timingDrive, action, -1);
            QVERIFY(rerun.finished);
            // Keeps the quickest of three uninterrupted runs as the time to spread kills over.
            full.elapsedMicroseconds = qMin(full.elapsedMicroseconds, rerun.elapsedMicroseconds);
        }
        QVERIFY(after != m_before);
        QVERIFY(!after.first().startsWith("FOUT"));

        int asBefore = 0;
        int asAfter = 0;
        int killedWhileRunning = 0;
        for (int round = 0; round < Rounds; ++round) {
            QTemporaryDir dir;
            const QString drive = freshCopy(dir);
            QVERIFY(!drive.isEmpty());
            // The bound is 1.2 times the quickest run; e.g. 500000 µs gives delays from 0 to
            // 600000 µs, so a few kills land after the end and check a finished run as well.
            const qint64 delay =
                QRandomGenerator::global()->bounded(full.elapsedMicroseconds * 6 / 5 + 1);
            const Run killed = runAction(drive, action, delay);
            if (!killed.finished)
                ++killedWhileRunning;
            // For the close the archive decides as much as the books; the clean slate must leave
            // no archive at all.
            if (action == QLatin1String("jaarafsluiting")) {
                checkAfterKill(drive, after,
                               QStringLiteral("ronde %1 na %2 µs").arg(round).arg(delay), &asBefore,
                               &asAfter);
                continue;
            }
            QCOMPARE(archiveState(drive), QStringLiteral("geen"));
            const QStringList books = snapshotOf(drive);
            if (books == m_before)
                ++asBefore;
            else if (books == after)
                ++asAfter;
            else
                QFAIL(qPrintable(
                    QStringLiteral("ronde %1 na %2 µs: voor %3; na %4")
                        .arg(round)
                        .arg(delay)
                        .arg(firstDifference(books, m_before), firstDifference(books, after))));
        }
        qInfo("%s: %lld µs zonder onderbreking; %d keer als voor, %d keer als na, %d keer "
              "tijdens de actie gestopt",
              qPrintable(action), full.elapsedMicroseconds, asBefore, asAfter, killedWhileRunning);
        // Kills that all landed after the action had finished would prove nothing.
        QVERIFY(killedWhileRunning > 0);
    }

    // The runner reports each step just as it reaches it; kills up to the emptied but uncommitted
    // books must give the books as before, kills from the commit on the books as after.
    void killAtEveryStepOfTheArchivedClose_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("closed");
        QTest::newRow("archive begun") << QString("archief-begonnen") << false;
        QTest::newRow("archive copied") << QString("archief-gekopieerd") << false;
        QTest::newRow("archive marked") << QString("archief-gemarkeerd") << false;
        QTest::newRow("archive verified") << QString("archief-gecontroleerd") << false;
        QTest::newRow("archive on disk") << QString("archief-op-schijf") << false;
        QTest::newRow("books emptied, not committed")
            << QString("afsluiting-klaar-voor-vastleggen") << false;
        QTest::newRow("committed, archive not renamed") << QString("afsluiting-vastgelegd") << true;
        QTest::newRow("archive renamed") << QString("archief-hernoemd") << true;
    }
    void killAtEveryStepOfTheArchivedClose()
    {
        QFETCH(QString, step);
        QFETCH(bool, closed);
        QTemporaryDir reference;
        const QString referenceDrive = freshCopy(reference);
        QVERIFY(runAction(referenceDrive, "jaarafsluiting", -1).finished);
        const QStringList after = snapshotOf(referenceDrive);
        // The uninterrupted reference close must itself leave a complete archive, or later step
        // checks would compare against a broken after-state.
        QCOMPARE(archiveState(referenceDrive), QStringLiteral("compleet"));
        // Twice per step: each kill must land on the same side.
        for (int round = 0; round < 2; ++round) {
            QTemporaryDir dir;
            const QString drive = freshCopy(dir);
            QVERIFY(!drive.isEmpty());
            // The runner pauses at the step forever, so it can never print "klaar"; finishing
            // would mean the step was never reached.
            QVERIFY(!runAction(drive, "jaarafsluiting", -1, step).finished);
            int asBefore = 0;
            int asAfter = 0;
            checkAfterKill(drive, after, step, &asBefore, &asAfter);
            // The counters are fresh each round, so exactly one of them must be 1, on the side set
            // by the closed column.
            QCOMPARE(asAfter, closed ? 1 : 0);
            QCOMPARE(asBefore, closed ? 0 : 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestCrashClose)
#include "test_crash_close.moc"
