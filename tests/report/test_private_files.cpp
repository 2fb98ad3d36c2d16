#include "core/annualaccounts/no_statement_balances.h"
#include "core/annualaccounts/year_notes.h"
#include "core/app/administration_session.h"
#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/backup/folder_zip.h"
#include "core/collection/arrears_overview.h"
#include "core/mail/trusted_mail_certificate.h"
#include "core/members/member_data_export.h"
#include "core/members/spreadsheet/member_sheet_export.h"
#include "core/settings/private_files.h"
#include "report/definitions/audit_committee_folder.h"
#include "report/export_file.h"
#include "statement_test_books.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTextDocument>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {
int modeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

// Every file below `root` 0600 and every folder 0700; the names of those that are not.
QStringList widerThanPrivate(const QString& root)
{
    QStringList wider;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int wanted = QFileInfo(path).isDir() ? 0700 : 0600;
        if (modeOf(path) != wanted)
            wider << QStringLiteral("%1 %2").arg(modeOf(path), 4, 8, QLatin1Char('0')).arg(path);
    }
    return wider;
}
} // namespace

// Whatever the umask, every file and folder the program writes is its owner's only.
class TestPrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_umask = ::umask(022); }
    void cleanup() { ::umask(m_umask); }
    void everyWriterLeavesOnlyPrivateFiles();
    void sqliteSideFilesFollowTheFile();
    void leftoversOfAKillAreRemovedAtTheNextStart();

private:
    mode_t m_umask = 022;
};

void TestPrivateFiles::everyWriterLeavesOnlyPrivateFiles()
{
    StatementTestBooks books;
    QVERIFY(books.data.ledentabel.append());
    QVERIFY(books.data.ledentabel.setValue(QStringLiteral("Naam"), QStringLiteral("Jansen")));
    QVERIFY(books.data.ledentabel.post());
    QTemporaryDir target;
    const QString out = target.path() + QStringLiteral("/uit");
    QTextDocument notes(QStringLiteral("Toelichting"));

    // The audit committee's folder, made two levels deep by the writer itself, and its zip.
    NoStatementBalances none;
    AuditCommitteeFolder audit(books.data, books.settings, none);
    const QString folder = out + QStringLiteral("/kascommissie/2024");
    QVERIFY(audit.write(folder, QStringLiteral("2024"), notes));
    QVERIFY(FolderZip::write(folder, audit.written(), out + QStringLiteral("/Kascommissie.zip")));
    // A backup in a folder the backup window made, then restored from.
    const QString backups = out + QStringLiteral("/backups");
    QVERIFY(PrivateFiles::makeDirectory(backups));
    QVERIFY(AdministrationBackup::make(books.fileName(), backups));
    books.data.CloseAllTables();
    QVERIFY(
        AdministrationRestore::restore(AdministrationBackup::fileIn(backups), books.fileName()));
    QCOMPARE(books.data.OpenAllTables().error, QString());
    // Exports of members and arrears.
    for (const char* suffix : {"csv", "ods", "xlsx"})
        QVERIFY(MemberSheetExport::write(books.data.ledentabel,
                                         out + QStringLiteral("/leden.") + QLatin1String(suffix)));
    QVERIFY(ArrearsOverview::writeCsv(out + QStringLiteral("/achterstand.csv"),
                                      {{-1, 1, QStringLiteral("Jansen"), {1}, 5.0}}));
    QVERIFY(MemberDataExport::writeCsv(
        {{QStringLiteral("Lid"), QStringLiteral("Naam"), QStringLiteral("Jansen")}},
        out + QStringLiteral("/gegevens.csv")));
    QVERIFY(ExportFile::write(out + QStringLiteral("/rapport.csv"), "a,b\r\n"));
    // Files in folders that are new: notes, the trusted mail certificate, the settings.
    QVERIFY(YearNotes::save(out + QStringLiteral("/notities"), QStringLiteral("2024"), notes));
    QVERIFY(TrustedMailCertificate::store(out + QStringLiteral("/mail"), QStringLiteral("smtp"),
                                          QStringLiteral("AB")));
    QVERIFY(books.settings.writeOptions());
    QVERIFY(books.settings.writeMailAndLogo());

    QCOMPARE(widerThanPrivate(out), QStringList());
    QCOMPARE(widerThanPrivate(books.dir.path()), QStringList());
    QVERIFY(QFile::exists(out + QStringLiteral("/Kascommissie.zip")));
}

void TestPrivateFiles::sqliteSideFilesFollowTheFile()
{
    // What a backup under construction and a restore's scratch copy rely on: SQLite gives a
    // journal the rights of the file it belongs to, so a file made private first keeps its
    // journal private while it is being written.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fondirex.abs.wordt-gemaakt"));
    QVERIFY(PrivateFiles::createEmpty(file));
    QVERIFY(!PrivateFiles::createEmpty(file));
    QCOMPARE(modeOf(file), 0600);
    sqlite3* handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &handle), SQLITE_OK);
    const auto close = qScopeGuard([&] { sqlite3_close(handle); });
    for (const char* sql : {"PRAGMA journal_mode = DELETE", "CREATE TABLE t (x)", "BEGIN",
                            "INSERT INTO t VALUES (randomblob(100000))"})
        QCOMPARE(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(modeOf(file + QStringLiteral("-journal")), 0600);
    QCOMPARE(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

void TestPrivateFiles::leftoversOfAKillAreRemovedAtTheNextStart()
{
    StatementTestBooks books;
    const QString backups = books.dir.path() + QStringLiteral("/backups");
    QVERIFY(PrivateFiles::makeDirectory(backups));
    books.settings.options().LastBackupDirectory = backups;
    QVERIFY(books.settings.writeOptions());
    QVERIFY(books.settings.writeLocation());
    const QString building =
        AdministrationBackup::fileIn(backups) + QLatin1String(AdministrationBackup::BuildingSuffix);
    const QString scratch = books.fileName() + QLatin1String(AdministrationRestore::ScratchSuffix);
    const QStringList leftovers{building, building + QStringLiteral("-journal"), scratch,
                                scratch + QStringLiteral("-journal")};
    books.data.CloseAllTables();
    books.data.SelectAdministration(books.dir.path(), 2);
    for (const QString& path : leftovers)
        QVERIFY(PrivateFiles::createEmpty(path));

    // A helper beside a running program leaves them: they may be the program's work.
    {
        DataModule helper;
        Ledger ledger(helper);
        AdministrationSession session(books.settings, helper, ledger);
        QVERIFY(session.runShowSequence({}, false).result.ok);
    }
    for (const QString& path : leftovers)
        QVERIFY(QFile::exists(path));
    // The program, holding the books, clears them.
    DataModule program;
    program.setExclusive(true);
    Ledger ledger(program);
    AdministrationSession session(books.settings, program, ledger);
    const ShowSequenceOutcome outcome = session.runShowSequence({}, true);
    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    for (const QString& path : leftovers)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
}

QTEST_MAIN(TestPrivateFiles)
#include "test_private_files.moc"
