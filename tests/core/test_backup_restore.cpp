#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "core/backup/administration_backup.h"
#include "core/backup/administration_files.h"
#include "core/backup/administration_restore.h"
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
    void listNamesOnlyFilesOfTheSet_data();
    void listNamesOnlyFilesOfTheSet();
};

namespace {
void post(TempAdministration& adm, const QString& description, double amount)
{
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, description, QDate(2024, 3, 1), amount));
}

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
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));

    const QString backup = AdministrationBackup::fileIn(folder);
    QVERIFY(holdsTheEightTables(backup));
    adm.data.CloseAllTables();
    QCOMPARE(contents(backup), contents(adm.fileName()));
    QCOMPARE(rowCount(backup, QStringLiteral("journaal")), 2);
    // Only the backup itself: nothing half written beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("fondirex.abs")});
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
    QCOMPARE(contents(adm.fileName() + QStringLiteral(".voor-restore")), replaced);
    QVERIFY(!QFile::exists(adm.fileName() + QStringLiteral(".terugzetten")));
    QVERIFY(adm.data.OpenAllTables().error.isEmpty());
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
    for (int i = 0; i < 200; ++i)
        post(adm, QStringLiteral("regel %1").arg(i), i + 1);
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    post(adm, QStringLiteral("na de backup"), 1);
    adm.data.CloseAllTables();
    const QString backup = AdministrationBackup::fileIn(folder);
    QByteArray damaged = bytes(backup);
    if (damage == QLatin1String("halfway"))
        damaged.replace(damaged.size() / 2, 4096, QByteArray(4096, '\x5a'));
    else if (damage == QLatin1String("cut"))
        damaged.truncate(damaged.size() / 2);
    else if (damage == QLatin1String("text"))
        damaged = "Dit is geen administratie.\n";
    if (damage == QLatin1String("missing"))
        QFile::remove(backup);
    else if (damaged != bytes(backup))
        writeBytes(backup, damaged);
    else
        QVERIFY(exec(backup, damage));
    const QByteArray before = bytes(adm.fileName());
    const QStringList filesBefore = QDir(adm.dir.path()).entryList(QDir::Files);

    const Result result = AdministrationRestore::restore(backup, adm.fileName());

    QVERIFY(!result);
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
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
    QVERIFY(exec(adm.fileName(),
                 QStringLiteral("CREATE TABLE bankregels (Id INTEGER PRIMARY KEY, Tekst TEXT);"
                                "CREATE INDEX bankregels_tekst ON bankregels (Tekst);"
                                "INSERT INTO bankregels (Tekst) VALUES ('later');"
                                "ALTER TABLE leden ADD COLUMN Iban TEXT DEFAULT ''")));

    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));

    const QStringList restored = contents(adm.fileName());
    QVERIFY(restored.first().split(QLatin1Char(',')).contains(QStringLiteral("bankregels")));
    QCOMPARE(rowCount(adm.fileName(), QStringLiteral("bankregels")), 0);
    QCOMPARE(rowCount(adm.fileName(), QStringLiteral("journaal")), 1);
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
    const QStringList set{QStringLiteral("contribuutlogo.jpg"), QStringLiteral("getypt.dat"),
                          QStringLiteral("jaarstukken2026.rtf"), QStringLiteral("konfigur.dat"),
                          QStringLiteral("leden.cfg")};
    for (const QString& name : set)
        QVERIFY(writeBytes(live.filePath(name), name.toUtf8() + " bij de backup"));
    QVERIFY(writeBytes(live.filePath(QStringLiteral("incasso-2026-01-05.xml")), "uitvoer"));

    // A backup made before the files travelled along: the database alone comes back.
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    QVERIFY(QFile::remove(QDir(folder).filePath(QLatin1String(AdministrationFiles::ListName))));
    QVERIFY(writeBytes(live.filePath(QStringLiteral("leden.cfg")), "na de oude backup"));
    adm.data.CloseAllTables();
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    QCOMPARE(bytes(live.filePath(QStringLiteral("leden.cfg"))), QByteArray("na de oude backup"));
    QVERIFY(adm.data.OpenAllTables());

    QVERIFY(writeBytes(live.filePath(QStringLiteral("leden.cfg")), "leden.cfg bij de backup"));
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
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    for (const QString& name : set)
        QCOMPARE(bytes(live.filePath(name)), name.toUtf8() + " bij de backup");
    QCOMPARE(bytes(live.filePath(QStringLiteral("jaarstukken2026.rtf.voor-restore"))),
             QByteArray("later gewijzigd"));
    for (const QString& name : live.entryList(QDir::Files))
        QVERIFY2(!name.endsWith(QLatin1String(".terugzetten")), qPrintable(name));
    QVERIFY(adm.data.OpenAllTables());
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
}

void TestBackupRestore::listNamesOnlyFilesOfTheSet()
{
    QFETCH(QString, name);
    QFETCH(bool, restored);
    QTemporaryDir target;
    const QString folder = backupDirectory(target, "stick");
    const QString inFolder = QDir(folder).filePath(name);
    if (!name.startsWith(QLatin1Char('/')))
        QVERIFY(writeBytes(inFolder, "x"));
    QVERIFY(writeBytes(QDir(folder).filePath(QLatin1String(AdministrationFiles::ListName)),
                       name.toUtf8() + "\n" + name.toUtf8() + "\nontbreekt.rtf\n"));
    QCOMPARE(AdministrationFiles::listed(folder), restored ? QStringList{name} : QStringList());
    QCOMPARE(AdministrationFiles::belongs(name), restored);
}

QTEST_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"
