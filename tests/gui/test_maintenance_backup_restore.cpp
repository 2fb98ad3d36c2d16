/*
 * Drives the backup and restore windows with a SetupFixture. Tests post journal entries through
 * the ledger, back up into a folder under the fixture's directory, change the books and restore,
 * comparing the database file's contents before and after. The helpers share one order: open the
 * window from its main button, point its directory list at a folder, select files and press
 * SRColorButton1. A visible Label11 marks a finished backup or restore. Confirmation answers are
 * queued with MessageBox::setNextAnswer before Start is pressed.
 */
#include "test_setup_fixture.h"

#include <QLabel>
#include <QListWidget>

#include "core/backup/administration_backup.h"
#include "core/backup/administration_files.h"
#include "gui/maintenance/backup_window.h"
#include "gui/maintenance/directory_chooser.h"
#include "gui/maintenance/restore_window.h"
#include "support/backup_test_files.h"

using namespace BackupTestFiles;

class TestMaintenanceBackupRestore : public QObject
{
    Q_OBJECT
private slots:
    void backupIntoAnEmptyFolderAndAgainIntoTheSame();
    void ownFoldersAreRefused();
    void lastBackupFolderIsUsedAfterARestart();
    void restoreWithoutTheDatabaseFileFirstOrChosenDoesNothing_data();
    void restoreWithoutTheDatabaseFileFirstOrChosenDoesNothing();
    void restoreBringsBackTheEarlierBooksAndTheirCheck();
    void damagedBackupIsRefusedAndTheBooksStay();
    void notesAndSettingsComeBackWithTheBooks();
    void restoreNamesTheBackupAndCanBeDeclined();
};

namespace {
// Books one entry of amount between accounts 701 and 101 on a fixed date, adding one journal row
// per call.
void post(SetupFixture& fixture, const QString& description, double amount)
{
    QVERIFY(fixture.ledger().PostJournalEntry(701, 101, description, QDate(2024, 3, 1), amount));
}

// mkpath also succeeds when the folder exists, so a name can be reused within one fixture.
QString makeFolder(SetupFixture& fixture, const char* name)
{
    const QString path = fixture.dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
}

// Backs up into folder through the window and checks the result before closing. A refused folder
// fails at setDirectory.
void backupInto(SetupFixture& fixture, const QString& folder)
{
    auto* window = fixture.open<BackupWindow>("backupButton");
    QVERIFY(window);
    QVERIFY(window->directoryList()->setDirectory(folder));
    SetupFixture::click(window, "SRColorButton1");
    QVERIFY(SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    // Eight tables, the rows the books hold; closing reruns the main window's totals.
    QVERIFY(holdsTheEightTables(AdministrationBackup::fileIn(folder)));
    QCOMPARE(contents(AdministrationBackup::fileIn(folder)),
             contents(fixture.settings->DatabaseFile()));
    SetupFixture::click(window, "closeButton");
}

// Opens the restore window on `folder`, chooses the files named and presses Start.
RestoreWindow* restoreFrom(SetupFixture& fixture, const QString& folder, const QStringList& chosen)
{
    auto* window = fixture.open<RestoreWindow>("restoreButton");
    // Returns null when the window did not open or the folder was refused, so the caller's QVERIFY
    // fails.
    if (!window || !window->directoryList()->setDirectory(folder))
        return nullptr;
    auto* files = SetupFixture::find<QListWidget>(window, "FileListBox1");
    for (int row = 0; row < files->count(); ++row)
        files->item(row)->setSelected(chosen.contains(files->item(row)->text()));
    SetupFixture::click(window, "SRColorButton1");
    return window;
}
} // namespace

// Two backups go into the same folder, and the second replaces the first, so the backed-up journal
// holds both entries. Backing up clears the changed counter.
void TestMaintenanceBackupRestore::backupIntoAnEmptyFolderAndAgainIntoTheSame()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    post(fixture, QStringLiteral("eerste"), 10);
    backupInto(fixture, folder);
    const QString backup = AdministrationBackup::fileIn(folder);

    post(fixture, QStringLiteral("tweede"), 20);
    fixture.data().changes.markChanged(); // as the posting windows do
    backupInto(fixture, folder);
    QCOMPARE(rowCount(backup, QStringLiteral("journaal")), 2);
    QCOMPARE(fixture.data().changes.DataChanged(), 0);
    // The books and the administration's own files, nothing half written beside them.
    QStringList expected = AdministrationFiles::present(fixture.settings->DataDirectory());
    QVERIFY(expected.contains(QStringLiteral("konfigur.dat")));
    expected << QStringLiteral("fondirex.abs") << QLatin1String(AdministrationFiles::ListName);
    QStringList written = QDir(folder).entryList(QDir::Files);
    expected.sort();
    written.sort();
    // The folder must hold exactly the data directory's present files, the database file and the
    // file list.
    QCOMPARE(written, expected);
}

// The program's own folder under the drive and the data directory are refused as targets, with
// SRColorButton1 and SRColorButton2 disabled. The drive root is accepted, and Label10 shows the
// free space with comma grouping, for example " Vrije ruimte  1,234 bytes".
void TestMaintenanceBackupRestore::ownFoldersAreRefused()
{
    SetupFixture fixture;
    auto* backup = fixture.open<BackupWindow>("backupButton");
    QVERIFY(backup);
    QDir().mkpath(fixture.drive() + QStringLiteral("/fondirex02"));
    QVERIFY(backup->directoryList()->setDirectory(fixture.drive() + QStringLiteral("/fondirex02")));
    QVERIFY(backup->directoryList()->isRefused());
    QVERIFY(!SetupFixture::find<QPushButton>(backup, "SRColorButton1")->isEnabled());
    QVERIFY(!SetupFixture::find<QPushButton>(backup, "SRColorButton2")->isEnabled());
    QVERIFY(backup->directoryList()->setDirectory(fixture.drive()));
    QVERIFY(!backup->directoryList()->isRefused());
    QVERIFY(SetupFixture::find<QPushButton>(backup, "SRColorButton1")->isEnabled());
    const QString freeSpace = SetupFixture::find<QLabel>(backup, "Label10")->text();
    QVERIFY2(freeSpace.startsWith(QStringLiteral(" Vrije ruimte  ")) &&
                 freeSpace.endsWith(QStringLiteral(" bytes")) && freeSpace.contains(','),
             qPrintable(freeSpace));
    SetupFixture::click(backup, "closeButton");

    auto* restore = fixture.open<RestoreWindow>("restoreButton");
    QVERIFY(restore->directoryList()->setDirectory(fixture.settings->DataDirectory()));
    QVERIFY(restore->directoryList()->isRefused());
    QVERIFY(!SetupFixture::find<QPushButton>(restore, "SRColorButton1")->isEnabled());
}

// Destroying the shell and reloading settings from the program directory acts as a restart. Both
// windows must then start at the folder of the last backup.
void TestMaintenanceBackupRestore::lastBackupFolderIsUsedAfterARestart()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    backupInto(fixture, folder);
    fixture.shell.reset();
    fixture.settings = std::make_unique<Settings>(fixture.programDirectory());
    QVERIFY(fixture.start());

    auto* backup = fixture.open<BackupWindow>("backupButton");
    QCOMPARE(backup->directoryList()->directory(), folder);
    QCOMPARE(SetupFixture::find<QLabel>(backup, "Label5")->text(), folder);
    SetupFixture::click(backup, "closeButton");
    auto* restore = fixture.open<RestoreWindow>("restoreButton");
    QCOMPARE(restore->directoryList()->directory(), folder);
    QCOMPARE(SetupFixture::find<QLabel>(restore, "Label3")->text(), QStringLiteral("1"));
}

// The first row copies the backup under another name so another file comes first in the list; the
// second row chooses nothing.
void TestMaintenanceBackupRestore::restoreWithoutTheDatabaseFileFirstOrChosenDoesNothing_data()
{
    QTest::addColumn<QString>("firstFile");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("another file first")
        << "aanvulling.abs" << QStringList{"aanvulling.abs", "fondirex.abs"};
    QTest::newRow("nothing chosen") << "" << QStringList{};
}

void TestMaintenanceBackupRestore::restoreWithoutTheDatabaseFileFirstOrChosenDoesNothing()
{
    QFETCH(QString, firstFile);
    QFETCH(QStringList, chosen);
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    backupInto(fixture, folder);
    if (!firstFile.isEmpty())
        QFile::copy(AdministrationBackup::fileIn(folder), folder + QLatin1Char('/') + firstFile);
    post(fixture, QStringLiteral("na de backup"), 5);
    const QStringList before = contents(fixture.settings->DatabaseFile());
    // Counting the boxes shown before and after proves the refusal shows no message.
    const int boxes = MessageBox::shownCount();

    RestoreWindow* window = restoreFrom(fixture, folder, chosen);
    QVERIFY(window);
    // Label5 reports how many files were chosen, 2 or 0 here.
    QCOMPARE(SetupFixture::find<QLabel>(window, "Label5")->text(), QString::number(chosen.size()));
    QVERIFY(!SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    QCOMPARE(contents(fixture.settings->DatabaseFile()), before);
    QCOMPARE(MessageBox::shownCount(), boxes);
}

// The backup is edited to add 12.5 to account 101's balance. After restoring with Yes, the journal
// holds only the entry from before the backup and the file equals the edited backup.
void TestMaintenanceBackupRestore::restoreBringsBackTheEarlierBooksAndTheirCheck()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    post(fixture, QStringLiteral("voor de backup"), 10);
    backupInto(fixture, folder);
    // The backup's books are out of balance, so the main window's check shows it came back.
    QVERIFY(exec(AdministrationBackup::fileIn(folder),
                 QStringLiteral("UPDATE rekeningen SET saldo = saldo + 12.5 WHERE Nummer = 101")));
    const QStringList backedUp = contents(AdministrationBackup::fileIn(folder));
    post(fixture, QStringLiteral("na de backup"), 20);
    post(fixture, QStringLiteral("nog een"), 30);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    RestoreWindow* window = restoreFrom(fixture, folder, {QStringLiteral("fondirex.abs")});
    QVERIFY(window);
    QVERIFY(SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 1);
    QCOMPARE(contents(fixture.settings->DatabaseFile()), backedUp);
    // Back in the main window, its show sequence checks the restored books.
    SetupFixture::click(window, "closeButton");
    QVERIFY(
        fixture.mainWindow().lastOutcome().ledger.text.contains(QStringLiteral("NIET in BALANS")));
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label7"))->isVisibleTo(&fixture.mainWindow()));
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 1);
}

// Dropping the hulp table damages the backup. Yes answers the confirmation, and Ok answers the
// error that names hulp. Label11 stays hidden, all tables stay open and the database is untouched.
void TestMaintenanceBackupRestore::damagedBackupIsRefusedAndTheBooksStay()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    backupInto(fixture, folder);
    QVERIFY(exec(AdministrationBackup::fileIn(folder), QStringLiteral("DROP TABLE hulp")));
    post(fixture, QStringLiteral("na de backup"), 5);
    const QStringList before = contents(fixture.settings->DatabaseFile());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);

    RestoreWindow* window = restoreFrom(fixture, folder, {QStringLiteral("fondirex.abs")});
    QVERIFY(window);
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("hulp")));
    QVERIFY(!SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    QVERIFY(fixture.data().allTablesOpen());
    QCOMPARE(contents(fixture.settings->DatabaseFile()), before);
}

// The notes file and the association name are changed after the backup. Restoring brings both back
// together with the one-entry journal.
void TestMaintenanceBackupRestore::notesAndSettingsComeBackWithTheBooks()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    const QString notes =
        QDir(fixture.settings->DataDirectory()).filePath(QStringLiteral("jaarstukken2026.rtf"));
    QVERIFY(writeBytes(notes, "{\\rtf1 toelichting bij de backup}"));
    fixture.settings->setAssociationName(QStringLiteral("Vereniging bij de backup"));
    QVERIFY(fixture.settings->writeOptions());
    post(fixture, QStringLiteral("voor de backup"), 10);
    backupInto(fixture, folder);

    QVERIFY(writeBytes(notes, "{\\rtf1 later herschreven}"));
    fixture.settings->setAssociationName(QStringLiteral("Later hernoemd"));
    QVERIFY(fixture.settings->writeOptions());
    post(fixture, QStringLiteral("na de backup"), 20);
    fixture.data().changes.markChanged();

    MessageBox::setNextAnswer(QMessageBox::Yes);
    RestoreWindow* window = restoreFrom(fixture, folder, {QStringLiteral("fondirex.abs")});
    QVERIFY(window);
    QVERIFY(SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    QCOMPARE(bytes(notes), QByteArray("{\\rtf1 toelichting bij de backup}"));
    QCOMPARE(fixture.settings->AssociationName(), QStringLiteral("Vereniging bij de backup"));
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 1);
    // Nothing changed since the backup: stopping does not offer another one.
    QCOMPARE(fixture.data().changes.DataChanged(), 0);
}

// The confirmation must name both the backup folder and the data directory. Answering No leaves
// the books and the open tables as they were.
void TestMaintenanceBackupRestore::restoreNamesTheBackupAndCanBeDeclined()
{
    SetupFixture fixture;
    const QString folder = makeFolder(fixture, "stick");
    backupInto(fixture, folder);
    post(fixture, QStringLiteral("na de backup"), 5);
    const QStringList before = contents(fixture.settings->DatabaseFile());

    MessageBox::setNextAnswer(QMessageBox::No);
    RestoreWindow* window = restoreFrom(fixture, folder, {QStringLiteral("fondirex.abs")});
    QVERIFY(window);
    QVERIFY2(MessageBox::lastText().contains(folder) &&
                 MessageBox::lastText().contains(fixture.settings->DataDirectory()),
             qPrintable(MessageBox::lastText()));
    QVERIFY(!SetupFixture::find<QLabel>(window, "Label11")->isVisible());
    QVERIFY(fixture.data().allTablesOpen());
    QCOMPARE(contents(fixture.settings->DatabaseFile()), before);
}

QTEST_MAIN(TestMaintenanceBackupRestore)
#include "test_maintenance_backup_restore.moc"
