/*
 * Checks that a backup copies the administration file, the files that belong with it and the year
 * archives into a folder, and that a restore brings them back. A restore puts the backup's
 * database in place and keeps each file it replaces with a .voor-restore suffix. It must leave no
 * .terugzetten file behind. Damaged or missing backups are refused with a message, and the live
 * folder must stay byte for byte as it was. The list file written with a backup decides which
 * extra files return; without that list only the database is restored and the archives are left
 * alone.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "core/archive/archive_folder.h"
#include "core/archive/archive_list.h"
#include "core/backup/administration_backup.h"
#include "core/backup/administration_files.h"
#include "core/backup/administration_restore.h"
#include "core/yearclose/year_end_close.h"
#include "support/backup_test_files.h"
#include "support/temp_administration.h"

using namespace BackupTestFiles;

class TestBackupRestore : public QObject
{
    Q_OBJECT
private slots:
    void backupHoldsTheLiveRowsAndReplacesAnEarlierOne();
    void restoreBringsBackTheEarlierBooksAndKeepsTheReplacedOnes();
    void refusedBackupsLeaveTheLiveFileAsItWas_data();
    void refusedBackupsLeaveTheLiveFileAsItWas();
    void tablesAddedSinceTheBackupComeBackEmpty();
    void administrationDirectoriesAreRecognised_data();
    void administrationDirectoriesAreRecognised();
    void backupRefusesTheAdministrationsOwnFolder();
    void folderFilesTravelWithTheBackup();
    void archivesTravelWithTheBackup();
    void olderBackupsLeaveTheArchivesAlone_data();
    void olderBackupsLeaveTheArchivesAlone();
    void listNamesOnlyFilesOfTheSet_data();
    void listNamesOnlyFilesOfTheSet();
};

namespace {
// Books one line from account 701 to 101, always dated 2024-03-01.
void post(TempAdministration& adm, const QString& description, double amount)
{
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, description, QDate(2024, 3, 1), amount));
}

// Creates the named subfolder of the temporary directory and returns its path as the backup
// target.
QString backupDirectory(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
}
} // namespace

void TestBackupRestore::backupHoldsTheLiveRowsAndReplacesAnEarlierOne()
{
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    post(adm, QStringLiteral("eerste"), 10);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    post(adm, QStringLiteral("tweede"), 20);
    // This second backup into the same folder must replace the first one.
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));

    const QString backup = AdministrationBackup::fileIn(folder);
    QVERIFY(holdsTheEightTables(backup));
    // The live tables are closed before the live file is read for comparison.
    adm.data.CloseAllTables();
    QCOMPARE(contents(backup), contents(adm.fileName()));
    // Two journal lines show that the backup in the folder is the second one.
    QCOMPARE(rowCount(backup, QStringLiteral("journaal")), 2);
    // Only the backup itself: nothing half written beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("fondirex.abs")});
    // Masking with 0x0077 keeps only the group and other bits of QFileDevice::Permissions. None
    // may be set, so only the owner can read the backup.
    QCOMPARE(QFileInfo(backup).permissions() & 0x0077, QFileDevice::Permissions());
}

void TestBackupRestore::restoreBringsBackTheEarlierBooksAndKeepsTheReplacedOnes()
{
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    post(adm, QStringLiteral("voor de backup"), 10);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    const QStringList backedUp = contents(AdministrationBackup::fileIn(folder));
    post(adm, QStringLiteral("na de backup"), 20);
    adm.data.CloseAllTables();
    const QStringList replaced = contents(adm.fileName());

    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));

    QCOMPARE(contents(adm.fileName()), backedUp);
    // The replaced books, which still hold the second posting, are kept as .voor-restore.
    QCOMPARE(contents(adm.fileName() + QStringLiteral(".voor-restore")), replaced);
    QVERIFY(!QFile::exists(adm.fileName() + QStringLiteral(".terugzetten")));
    QVERIFY(adm.data.OpenAllTables().error.isEmpty());
    // A single journal line: the posting made after the backup is gone.
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 1);
}

void TestBackupRestore::refusedBackupsLeaveTheLiveFileAsItWas_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing table") << "DROP TABLE tebetalen"
                                   << "tebetalen";
    // The description's search index (derived data, rebuilt on opening) goes first: SQLite
    // keeps a column its triggers read.
    QTest::newRow("missing column")
        << "DROP TRIGGER journaal_zoek_toevoegen; DROP TRIGGER journaal_zoek_verwijderen; "
           "DROP TRIGGER journaal_zoek_wijzigen; DROP TABLE journaal_zoek; "
           "ALTER TABLE journaal DROP COLUMN Omschrijving"
        << "journaal.Omschrijving";
    QTest::newRow("damaged halfway") << "halfway"
                                     << "beschadigd";
    QTest::newRow("cut off") << "cut"
                             << "beschadigd";
    QTest::newRow("no database") << "text"
                                 << "kan niet worden";
    QTest::newRow("no file") << "missing"
                             << "bestaat niet";
}

void TestBackupRestore::refusedBackupsLeaveTheLiveFileAsItWas()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    // The 200 postings make the backup large, so its middle lies in stored data when that middle
    // is overwritten or cut off.
    for (int i = 0; i < 200; ++i)
        post(adm, QStringLiteral("regel %1").arg(i), i + 1);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    post(adm, QStringLiteral("na de backup"), 1);
    adm.data.CloseAllTables();
    const QString backup = AdministrationBackup::fileIn(folder);
    QByteArray damaged = bytes(backup);
    // halfway overwrites 4096 bytes from the middle with a fixed byte, cut keeps only the first
    // half, and text replaces the whole file with a line of plain text.
    if (damage == QLatin1String("halfway"))
        damaged.replace(damaged.size() / 2, 4096, QByteArray(4096, '\x5a'));
    else if (damage == QLatin1String("cut"))
        damaged.truncate(damaged.size() / 2);
    else if (damage == QLatin1String("text"))
        damaged = "Dit is geen administratie.\n";
    // missing deletes the backup, and changed bytes are written back. If the bytes are unchanged,
    // the row is SQL and is executed on the backup.
    if (damage == QLatin1String("missing"))
        QFile::remove(backup);
    else if (damaged != bytes(backup))
        writeBytes(backup, damaged);
    else
        QVERIFY(exec(backup, damage));
    // The live bytes and file names are taken just before the attempt, to show that a refusal
    // leaves behind no kept copy and no half-restored file.
    const QByteArray before = bytes(adm.fileName());
    const QStringList filesBefore = QDir(adm.dir.path()).entryList(QDir::Files);

    const Result result = AdministrationRestore::restore(backup, adm.fileName());

    QVERIFY(!result);
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
    // Every refusal must also state that the administration was not changed.
    QVERIFY(result.error.contains(QStringLiteral("De administratie is niet gewijzigd.")));
    QCOMPARE(bytes(adm.fileName()), before);
    QCOMPARE(QDir(adm.dir.path()).entryList(QDir::Files), filesBefore);
}

void TestBackupRestore::tablesAddedSinceTheBackupComeBackEmpty()
{
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    post(adm, QStringLiteral("voor de backup"), 10);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    adm.data.CloseAllTables();
    // After the backup, the live file gains a table with an index and a row, and leden gains an
    // Iban column.
    QVERIFY(exec(adm.fileName(),
                 QStringLiteral("CREATE TABLE bankregels (Id INTEGER PRIMARY KEY, Tekst TEXT);"
                                "CREATE INDEX bankregels_tekst ON bankregels (Tekst);"
                                "INSERT INTO bankregels (Tekst) VALUES ('later');"
                                "ALTER TABLE leden ADD COLUMN Iban TEXT DEFAULT ''")));

    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));

    const QStringList restored = contents(adm.fileName());
    // The first entry of contents(), split on commas, must still name bankregels. That table holds
    // no rows after the restore, while journal is back to the backup's single line.
    QVERIFY(restored.first().split(QLatin1Char(',')).contains(QStringLiteral("bankregels")));
    QCOMPARE(rowCount(adm.fileName(), QStringLiteral("bankregels")), 0);
    QCOMPARE(rowCount(adm.fileName(), QStringLiteral("journaal")), 1);
    // The Iban column survives the restore as well.
    QVERIFY(exec(adm.fileName(), QStringLiteral("SELECT Iban FROM leden")));
    QVERIFY(adm.data.OpenAllTables().error.isEmpty());
}

void TestBackupRestore::administrationDirectoriesAreRecognised_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("own");
    QTest::newRow("administration 0") << "/media/stick/fondirex" << true;
    QTest::newRow("administration 3") << "/media/stick/fondirex03/" << true;
    QTest::newRow("capitals") << "/media/stick/FONDIREX01" << true;
    QTest::newRow("administration 5") << "/media/stick/fondirex05" << false;
    QTest::newRow("beside it") << "/media/stick/fondirex-backup" << false;
    QTest::newRow("inside it") << "/media/stick/fondirex/backup" << false;
    QTest::newRow("the drive") << "/media/stick" << false;
}

void TestBackupRestore::administrationDirectoriesAreRecognised()
{
    QFETCH(QString, directory);
    QFETCH(bool, own);
    QCOMPARE(
        AdministrationBackup::isAdministrationDirectory(directory, QStringLiteral("/media/stick")),
        own);
}

void TestBackupRestore::backupRefusesTheAdministrationsOwnFolder()
{
    TempAdministration adm;
    // A backup into the administration's own folder must fail, and the message must say why.
    const Result result = AdministrationBackup::make(adm.fileName(), adm.dir.filePath("fondirex"));
    QVERIFY(!result);
    QVERIFY(result.error.contains(QStringLiteral("map van de administratie")));
}

void TestBackupRestore::folderFilesTravelWithTheBackup()
{
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    const QDir live(QFileInfo(adm.fileName()).absolutePath());
    // Lists the five files that travel with the administration. QCOMPARE on lists checks order, so
    // listed() must return them in exactly this order.
    const QStringList set{QStringLiteral("contribuutlogo.jpg"), QStringLiteral("getypt.dat"),
                          QStringLiteral("jaarstukken2026.rtf"), QStringLiteral("konfigur.dat"),
                          QStringLiteral("leden.cfg")};
    for (const QString& name : set)
        QVERIFY(writeBytes(live.filePath(name), name.toUtf8() + " bij de backup"));
    // This export is not part of the set, and the backup must not copy it.
    QVERIFY(writeBytes(live.filePath(QStringLiteral("incasso-2026-01-05.xml")), "uitvoer"));

    // A backup made before the files travelled along: the database alone comes back.
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    // Deleting the list makes this backup look like one made without a list.
    QVERIFY(QFile::remove(QDir(folder).filePath(QLatin1String(AdministrationFiles::ListName))));
    QVERIFY(writeBytes(live.filePath(QStringLiteral("leden.cfg")), "na de oude backup"));
    adm.data.CloseAllTables();
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    // Without a list, leden.cfg keeps its later contents, because only the database was restored.
    QCOMPARE(bytes(live.filePath(QStringLiteral("leden.cfg"))), QByteArray("na de oude backup"));
    QVERIFY(adm.data.OpenAllTables());

    QVERIFY(writeBytes(live.filePath(QStringLiteral("leden.cfg")), "leden.cfg bij de backup"));
    // This fresh backup does have a list: the set is listed, the export is left out, and each copy
    // may be read only by its owner.
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    QCOMPARE(AdministrationFiles::listed(folder), set);
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("incasso-2026-01-05.xml"))));
    for (const QString& name : set)
        QCOMPARE(QFileInfo(QDir(folder).filePath(name)).permissions() & 0x0077,
                 QFileDevice::Permissions());

    // Changed after the backup, the notes and the settings come back as they were.
    QVERIFY(writeBytes(live.filePath(QStringLiteral("jaarstukken2026.rtf")), "later gewijzigd"));
    QVERIFY(writeBytes(live.filePath(QStringLiteral("konfigur.dat")), "later gewijzigd"));
    adm.data.CloseAllTables();
    // All five files come back as they were backed up, and the changed notes are kept as
    // .voor-restore.
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    for (const QString& name : set)
        QCOMPARE(bytes(live.filePath(name)), name.toUtf8() + " bij de backup");
    QCOMPARE(bytes(live.filePath(QStringLiteral("jaarstukken2026.rtf.voor-restore"))),
             QByteArray("later gewijzigd"));
    for (const QString& name : live.entryList(QDir::Files))
        QVERIFY2(!name.endsWith(QLatin1String(".terugzetten")), qPrintable(name));
    QVERIFY(adm.data.OpenAllTables());
}

namespace {
// Closes 2024 (archived as archief/2024.abs) and books a line of 2025.
QString closeAYear(TempAdministration& adm)
{
    post(adm, QStringLiteral("contributie 2024"), 10);
    // On a failed close or posting, an empty path is returned, so the caller's checks on the
    // archive file fail.
    if (!YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)))
        return {};
    if (!adm.ledger.PostJournalEntry(701, 101, "contributie 2025", QDate(2025, 2, 1), 20.0))
        return {};
    return ArchiveFolder::fileOf(adm.fileName(), 2024);
}
} // namespace

void TestBackupRestore::archivesTravelWithTheBackup()
{
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    const QString archive = closeAYear(adm);
    QVERIFY(QFile::exists(archive));
    const QByteArray archived = bytes(archive);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    // The archive is copied under archief/ in the backup folder, and it is the only entry in the
    // list.
    const QString carried = QDir(folder).filePath(QStringLiteral("archief/2024.abs"));
    QCOMPARE(bytes(carried), archived);
    QCOMPARE(AdministrationFiles::listed(folder), QStringList{QStringLiteral("archief/2024.abs")});
    for (const QString& path : {carried, QFileInfo(carried).absolutePath()})
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions());

    // The archive lost (a new computer, a deleted folder): the restore brings it back.
    QVERIFY(QDir(ArchiveFolder::of(adm.fileName())).removeRecursively());
    adm.data.CloseAllTables();
    // The restore must recreate the deleted archive folder, with the archive byte for byte and
    // owner-only permissions.
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    QCOMPARE(bytes(archive), archived);
    QCOMPARE(QFileInfo(ArchiveFolder::of(adm.fileName())).permissions() & 0x0077,
             QFileDevice::Permissions());
    QList<ArchivedYear> years;
    QVERIFY(ArchiveList::read(adm.fileName(), &years));
    QCOMPARE(years.size(), 1);
    // The folder holds only 2024.abs, with no kept copy, because there was no archive to replace.
    QCOMPARE(QDir(ArchiveFolder::of(adm.fileName())).entryList(QDir::Files),
             QStringList{QStringLiteral("2024.abs")});
    QVERIFY(adm.data.OpenAllTables());
    // Two journal lines, the same number the books held when the backup was made.
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 2);
}

void TestBackupRestore::olderBackupsLeaveTheArchivesAlone_data()
{
    QTest::addColumn<bool>("withList");
    QTest::newRow("backup with a list but no archives") << true;
    QTest::newRow("backup without a list") << false;
}

void TestBackupRestore::olderBackupsLeaveTheArchivesAlone()
{
    QFETCH(bool, withList);
    TempAdministration adm;
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    // Gives the backup a folder file, so its list has an entry before any archive exists.
    QVERIFY(writeBytes(QDir(QFileInfo(adm.fileName()).absolutePath()).filePath("leden.cfg"),
                       "bijschriften"));
    // Made before the year had an archive, or by a version that knew none.
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    if (!withList)
        QVERIFY(QFile::remove(QDir(folder).filePath(QLatin1String(AdministrationFiles::ListName))));
    // The year is closed after the backup, so its archive exists only in the live folder.
    const QString archive = closeAYear(adm);
    const QByteArray archived = bytes(archive);
    QVERIFY(!archived.isEmpty());
    adm.data.CloseAllTables();
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    // The restore leaves the archive unchanged and adds nothing beside it.
    QCOMPARE(bytes(archive), archived);
    QCOMPARE(QDir(ArchiveFolder::of(adm.fileName())).entryList(QDir::Files),
             QStringList{QStringLiteral("2024.abs")});
    QVERIFY(adm.data.OpenAllTables());
    // No journal lines, because the backup was made before any posting.
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
}

void TestBackupRestore::listNamesOnlyFilesOfTheSet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("restored");
    QTest::newRow("notes") << "jaarstukken2025.rtf" << true;
    QTest::newRow("template") << "Standaard01.rtf" << true;
    QTest::newRow("descriptions") << "getypt1.dat" << true;
    QTest::newRow("folder above") << "../buiten.rtf" << false;
    QTest::newRow("absolute") << "/tmp/buiten.rtf" << false;
    QTest::newRow("the database") << "fondirex.abs" << false;
    QTest::newRow("a kept copy") << "konfigur.dat.voor-restore" << false;
    QTest::newRow("hidden") << ".rtf" << false;
    QTest::newRow("another file") << "incasso.xml" << false;
    QTest::newRow("an archive") << "archief/2024.abs" << true;
    QTest::newRow("an archive being written") << "archief/2024.abs.wordt-gemaakt" << false;
    QTest::newRow("a kept archive") << "archief/2024.abs.voor-restore" << false;
    QTest::newRow("another folder") << "andere/2024.abs" << false;
    QTest::newRow("below the archive folder") << "archief/oud/2024.abs" << false;
    QTest::newRow("archive folder above") << "archief/../2024.abs" << false;
}

void TestBackupRestore::listNamesOnlyFilesOfTheSet()
{
    QFETCH(QString, name);
    QFETCH(bool, restored);
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    const QString inFolder = QDir(folder).filePath(name);
    QVERIFY(QDir(folder).mkpath(QStringLiteral("archief")) &&
            QDir().mkpath(QFileInfo(inFolder).absolutePath()));
    // Absolute names are not written, so nothing is created outside the temporary directory.
    if (!name.startsWith(QLatin1Char('/')))
        QVERIFY(writeBytes(inFolder, "x"));
    // The list names the file twice and adds ontbreekt.rtf, which does not exist in the folder.
    QVERIFY(writeBytes(QDir(folder).filePath(QLatin1String(AdministrationFiles::ListName)),
                       name.toUtf8() + "\n" + name.toUtf8() + "\nontbreekt.rtf\n"));
    // An accepted name comes back once, without the duplicate and without the missing file. A
    // refused name gives an empty list.
    QCOMPARE(AdministrationFiles::listed(folder), restored ? QStringList{name} : QStringList());
    // belongs() must give the same answer for the name that listed() gave.
    QCOMPARE(AdministrationFiles::belongs(name), restored);
}

QTEST_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"
