#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core/backup/administration_backup.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "support/backup_test_files.h"

using namespace BackupTestFiles;

// Faults from outside the program: a restore killed at random moments, and backups onto a
// file system that is full or read-only. The runner is the program's own backup and restore
// in a process of its own.
class TestBackupFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedRestoreLeavesTheOldOrTheNewBooks();
    void backupOnAFileSystemThatRefuses_data();
    void backupOnAFileSystemThatRefuses();

private:
    // A live administration with some postings and, in `backupFolder`, a backup that differs
    // from it and is large enough for kills to land inside the restore.
    void prepare(const QString& drive, const QString& backupFolder, int extraLines);
    qint64 uninterruptedRestore(const QString& backupFile, const QString& drive,
                                const QByteArray& live);

    QString m_runner = QStringLiteral(BACKUP_FAULT_RUNNER);
};

namespace {
QString liveFileOf(const QString& drive)
{
    return DataModule::administrationFile(drive, 0);
}

void putBack(const QString& drive, const QByteArray& live)
{
    for (const char* side : {"-wal", "-shm", "-journal"})
        QFile::remove(liveFileOf(drive) + QLatin1String(side));
    writeBytes(liveFileOf(drive), live);
}
} // namespace

void TestBackupFaults::initTestCase()
{
    QVERIFY(QFile::exists(m_runner));
}

void TestBackupFaults::prepare(const QString& drive, const QString& backupFolder, int extraLines)
{
    QDir().mkpath(drive); // the drive is there, as a plugged-in stick
    {
        DataModule data;
        Ledger ledger(data);
        data.SelectAdministration(drive, 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        for (int i = 0; i < 20; ++i)
            QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("vooraf %1").arg(i),
                                            QDate(2024, 1, 1), 10 + i));
        QDir().mkpath(backupFolder);
        QVERIFY(AdministrationBackup::make(data.Database1.fileName(), backupFolder));
        QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("na de backup"), QDate(2024, 2, 1),
                                        99));
        data.CloseAllTables();
    }
    QVERIFY(exec(AdministrationBackup::fileIn(backupFolder),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) INSERT INTO journaal (JrNr, Datum, Omschrijving, "
                                "Vanrekening, Naarrekening, Bedrag) SELECT 100 + i, "
                                "'2023-06-01', 'oude regel ' || i, 701, 101, i FROM n")
                     .arg(extraLines)));
}

qint64 TestBackupFaults::uninterruptedRestore(const QString& backupFile, const QString& drive,
                                              const QByteArray& live)
{
    qint64 quickest = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        putBack(drive, live);
        QElapsedTimer timer;
        timer.start();
        const int code =
            QProcess::execute(m_runner, {QStringLiteral("restore"), backupFile, drive});
        quickest = qMin(quickest, timer.nsecsElapsed());
        if (code != 0)
            return -1;
    }
    return quickest;
}

void TestBackupFaults::killedRestoreLeavesTheOldOrTheNewBooks()
{
    QTemporaryDir dir;
    const QString drive = dir.filePath(QStringLiteral("drive"));
    const QString folder = dir.filePath(QStringLiteral("stick"));
    prepare(drive, folder, 150000);
    const QString backupFile = AdministrationBackup::fileIn(folder);
    const QByteArray live = bytes(liveFileOf(drive));
    const QStringList restored = contents(backupFile);
    QVERIFY(!live.isEmpty());
    QVERIFY(contents(liveFileOf(drive)) != restored);

    const qint64 span = uninterruptedRestore(backupFile, drive, live);
    QVERIFY(span > 0);
    QCOMPARE(contents(liveFileOf(drive)), restored);

    int killsBefore = 0;
    int killsAfter = 0;
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (killsBefore + killsAfter >= 24 && killsBefore > 0 && killsAfter > 0)
            break;
        putBack(drive, live);
        QProcess process;
        process.start(m_runner, {QStringLiteral("restore"), backupFile, drive});
        QVERIFY(process.waitForStarted());
        // Every other kill aims at the last quarter, where the rename and the first open of
        // the restored books lie.
        const qint64 from = attempt % 2 ? span * 3 / 4 : 0;
        QThread::usleep((from + QRandomGenerator::global()->bounded(span * 6 / 5 - from)) / 1000);
        if (process.state() != QProcess::Running) {
            process.waitForFinished();
            continue; // finished before the kill: not a kill
        }
        process.kill(); // SIGKILL
        QVERIFY(process.waitForFinished());
        if (process.exitStatus() != QProcess::CrashExit)
            continue; // it ended just before the kill
        if (bytes(liveFileOf(drive)) == live &&
            !QFile::exists(liveFileOf(drive) + QStringLiteral("-wal"))) {
            ++killsBefore;
            continue;
        }
        // Past the rename: the restored books, whole, and the replaced ones kept.
        QCOMPARE(contents(liveFileOf(drive)), restored);
        QCOMPARE(bytes(liveFileOf(drive) + QStringLiteral(".voor-restore")), live);
        ++killsAfter;
    }
    qInfo("kills voor het hernoemen: %d, erna: %d", killsBefore, killsAfter);
    QVERIFY(killsBefore + killsAfter >= 20);
    QVERIFY(killsBefore > 0);
    QVERIFY(killsAfter > 0);
    // A restore run again after the kills completes.
    putBack(drive, live);
    QCOMPARE(QProcess::execute(m_runner, {QStringLiteral("restore"), backupFile, drive}), 0);
    QCOMPARE(contents(liveFileOf(drive)), restored);
}

void TestBackupFaults::backupOnAFileSystemThatRefuses_data()
{
    QTest::addColumn<QString>("mountOptions");
    QTest::addColumn<QString>("message");
    QTest::newRow("full") << "size=256k"
                          << "is vol";
    QTest::newRow("read-only") << "ro,size=4m"
                               << "mag niet worden geschreven";
}

void TestBackupFaults::backupOnAFileSystemThatRefuses()
{
    QFETCH(QString, mountOptions);
    QFETCH(QString, message);
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare ontbreekt: geen eigen bestandssysteem te maken");
    QTemporaryDir dir;
    const QString drive = dir.filePath(QStringLiteral("drive"));
    const QString target = dir.filePath(QStringLiteral("stick"));
    prepare(drive, dir.filePath(QStringLiteral("eerder")), 10);
    {
        // Books larger than the small file system.
        QVERIFY(exec(liveFileOf(drive),
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 20000) INSERT INTO journaal (JrNr, Datum, "
                                    "Omschrijving, Vanrekening, Naarrekening, Bedrag) SELECT "
                                    "100 + i, '2023-06-01', 'oude regel ' || i, 701, 101, i "
                                    "FROM n")));
    }
    QDir().mkpath(target);
    const QByteArray live = bytes(liveFileOf(drive));

    // A mount namespace of its own: the small file system is gone when the runner ends, so
    // the runner lists what it left there.
    QProcess process;
    process.start(unshare,
                  {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs -o %1 none \"$1\" || exit 97; exec \"$2\" "
                                  "backup \"$3\" \"$1\"")
                       .arg(mountOptions),
                   QStringLiteral("sh"), target, m_runner, liveFileOf(drive)});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() == 97 || process.exitStatus() != QProcess::NormalExit ||
        !out.contains(QStringLiteral("--")))
        QSKIP("geen eigen bestandssysteem te maken in deze omgeving");

    QCOMPARE(process.exitCode(), 1);
    const QString outcome = out.section(QStringLiteral("\n--\n"), 0, 0);
    const QString left = out.section(QStringLiteral("\n--\n"), 1);
    QVERIFY2(outcome.contains(message), qPrintable(outcome));
    QVERIFY2(outcome.startsWith(QStringLiteral("De backup kan niet worden gemaakt")),
             qPrintable(outcome));
    QCOMPARE(left.trimmed(), QString()); // nothing half written
    QCOMPARE(bytes(liveFileOf(drive)), live);
}

QTEST_MAIN(TestBackupFaults)
#include "test_backup_faults.moc"
