#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "support/archive_files.h"

// Kills a program that switches between the current books and an archived year at random
// moments. After each kill the archive is byte for byte what it was with nothing beside it,
// the current books are sound and hold what they held, and the next program gets them.
class TestArchiveViewKills : public QObject
{
    Q_OBJECT

private:
    // Runs the viewer until it is ready, lets it switch a while and kills it; false when it
    // ended before the kill.
    static bool killViewer(const QString& drive, const QString& archive)
    {
        QProcess viewer;
        viewer.start(QStringLiteral(ARCHIVE_VIEWER), {drive, archive});
        if (!viewer.waitForStarted())
            return false;
        QByteArray output;
        while (!output.contains("klaar\n") && viewer.waitForReadyRead(10000))
            output += viewer.readAllStandardOutput();
        QTest::qWait(int(QRandomGenerator::global()->bounded(5, 120)));
        if (viewer.state() != QProcess::Running)
            return false;
        ::kill(pid_t(viewer.processId()), SIGKILL);
        return viewer.waitForFinished(10000);
    }

private slots:
    void killedViewsLeaveArchiveAndBooksWhole()
    {
        QTemporaryDir dir;
        QString books;
        QString archive;
        {
            DataModule data;
            data.SelectAdministration(dir.path(), 0);
            QVERIFY(data.OpenAllTables());
            Ledger ledger(data);
            for (int i = 0; i < 200; ++i)
                QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("contributie %1").arg(i),
                                                QDate(2024, 1 + i % 12, 1), 10.0 + i));
            books = data.Database1.fileName();
            archive = QFileInfo(books).absolutePath() + QStringLiteral("/archief/2024.abs");
            QVERIFY(QDir().mkpath(QFileInfo(archive).absolutePath()));
            QVERIFY(data.Database1.exec(QStringLiteral("VACUUM INTO '%1'").arg(archive)));
            QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("na de afsluiting"),
                                            QDate(2025, 1, 2), 1.0));
        }
        const QByteArray archiveBytes = ArchiveFiles::digest(archive);
        for (int round = 0; round < 20; ++round) {
            QVERIFY2(killViewer(dir.path(), archive), "the viewer ended before its kill");
            QCOMPARE(ArchiveFiles::digest(archive), archiveBytes);
            QCOMPARE(ArchiveFiles::sideFiles(archive), QStringList());
            QVERIFY(AdministrationFile::check(books, true));
            DataModule next;
            next.setExclusive(true);
            next.SelectAdministration(dir.path(), 0);
            QCOMPARE(next.OpenAllTables().error, QString());
            QCOMPARE(next.journaaltabel.unfilteredCount(), 201);
            Ledger ledger(next);
            QVERIFY(ledger.ComputeLedgerTotals());
            QVERIFY(ledger.LedgerInBalance);
        }
    }
};

QTEST_MAIN(TestArchiveViewKills)
#include "test_archive_view_kills.moc"
