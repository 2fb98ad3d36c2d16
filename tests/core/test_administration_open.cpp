#include "core/app/administration_session.h"
#include "core/app/single_instance_guard.h"
#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/data/early_quick_check.h"
#include "core/entry/description_memory.h"
#include "core/ledger/ledger.h"
#include "core/richtext/rtf_writer.h"
#include "core/settings/settings.h"
#include "core/store/statement.h"
#include "support/bad_administrations.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BadAdministrations;

namespace {
// What the main window opens the books with, for the configuration below `root`.
struct ProgramSession
{
    explicit ProgramSession(const QString& root) : settings(programDirectory(root)) {}
    Settings settings;
    DataModule data;
    Ledger ledger{data};
    AdministrationSession session{settings, data, ledger};
};

// Opens the administration basedrive.dat points at, as the main window does.
ShowSequenceOutcome openAsTheProgram(const QString& root, bool readOnly = false)
{
    ProgramSession program(root);
    program.data.setReadOnly(readOnly);
    return program.session.runShowSequence({}, !readOnly);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Books as the program finds them at its start: written at the end of an earlier run.
bool writtenAnHourAgo(const QString& path)
{
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), anHourAgo, 0) == 0;
}

int modeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

// Runs as the ordinary user for as long as it lives, when the test runs as root.
struct EffectiveOrdinaryUser
{
    bool switched = false;
    explicit EffectiveOrdinaryUser(bool wanted)
    {
        switched = wanted && runningAsRoot() && ::setegid(OrdinaryGroup) == 0 &&
                   ::seteuid(OrdinaryUser) == 0;
    }
    ~EffectiveOrdinaryUser()
    {
        if (switched) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
};
} // namespace

// Opening an administration: files that are damaged, incomplete or in the wrong place are
// refused with a message that says what is wrong, and left exactly as they were.
class TestAdministrationOpen : public QObject
{
    Q_OBJECT
private slots:
    void badFilesAreRefusedUntouched_data();
    void badFilesAreRefusedUntouched();
    void earlyVerdictOnlyForTheUnchangedFile_data();
    void earlyVerdictOnlyForTheUnchangedFile();
    void newAdministrationOnlyInANewOrEmptyDirectory_data();
    void newAdministrationOnlyInANewOrEmptyDirectory();
    void readOnlyOpenWritesNothing();
    void filesArePrivateWhateverTheUmask();
    void oneProgramPerAdministration();
    void newerFileIsOnlyRead();
    void emptyDriveWaitsForConsent_data();
    void emptyDriveWaitsForConsent();
};

void TestAdministrationOpen::badFilesAreRefusedUntouched_data()
{
    BadAdministrations::addCases();
}

// Each bad file twice: opened as before, and with the check begun as the program starts
// running beside it, which must refuse with the same words and touch nothing either.
void TestAdministrationOpen::badFilesAreRefusedUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    for (const bool early : {false, true}) {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(prepare(root, kind));
        const bool readOnly = kind == QLatin1String("read-only folder");
        if (readOnly && runningAsRoot())
            handOver(root, OrdinaryUser, OrdinaryGroup);
        const bool booksThere = QFileInfo(databaseFile(root)).isFile();
        if (early && booksThere)
            QVERIFY(writtenAnHourAgo(databaseFile(root)));
        const auto before = snapshot(root);
        QVERIFY(before.contains(QStringLiteral("/config/basedrive.dat")));

        ShowSequenceOutcome outcome;
        {
            // A relative drive that slipped through would be made here, inside the test's
            // own directory.
            const QString working = QDir::currentPath();
            QDir::setCurrent(root);
            const auto back = qScopeGuard([&] { QDir::setCurrent(working); });
            EffectiveOrdinaryUser user(readOnly);
            if (readOnly && runningAsRoot())
                QVERIFY(user.switched);
            DataModule::forgetCheckedFiles();
            std::optional<EarlyQuickCheck> earlyCheck;
            if (early) {
                earlyCheck.emplace(programDirectory(root));
                // Where the drive is and the books are, the check begins.
                if (booksThere && !kind.startsWith(QLatin1String("dotdot")))
                    QCOMPARE(earlyCheck->fileName(), databaseFile(root));
            }
            outcome = openAsTheProgram(root);
        }
        const auto after = snapshot(root);
        restoreRights(root);

        QVERIFY2(outcome.result.error.contains(message), qPrintable(outcome.result.error));
        if (kind == QLatin1String("truncated") || kind == QLatin1String("damaged pages") ||
            kind == QLatin1String("missing account"))
            QVERIFY2(
                outcome.result.error.contains(QStringLiteral("Zet de laatste goede backup terug.")),
                qPrintable(outcome.result.error));
        QVERIFY(!outcome.tablesOpen);
        QVERIFY(!outcome.administrationCreated);
        // Not a byte changed, nothing made beside the file (no -wal, -shm, settings files).
        QCOMPARE(after, before);
    }
}

void TestAdministrationOpen::earlyVerdictOnlyForTheUnchangedFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("verdictGiven");
    QTest::newRow("unchanged") << "" << true;
    QTest::newRow("pages damaged after it began") << "damage" << false;
    QTest::newRow("same bytes written again") << "rewrite" << false;
    QTest::newRow("replaced by a copy") << "replace" << false;
    QTest::newRow("another copy kept a -wal") << "wal" << false;
    QTest::newRow("asked twice") << "twice" << false;
    QTest::newRow("the second administration") << "second" << true;
}

// The verdict of the check begun at start-up stands in for the open's own quick_check only
// while the file is the one that was read; after any change the open reads it again, so a
// file damaged in between is still refused.
void TestAdministrationOpen::earlyVerdictOnlyForTheUnchangedFile()
{
    QFETCH(QString, change);
    QFETCH(bool, verdictGiven);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(writeGoodAdministration(root));
    QString file = databaseFile(root);
    if (change == QLatin1String("second")) {
        // The books basedrive.dat names, not those of administration 0 beside them.
        const QString second = DataModule::administrationFile(drive(root), 2);
        QVERIFY(QDir().mkpath(QFileInfo(second).path()));
        QVERIFY(QFile::copy(file, second));
        QVERIFY(writeLocation(root, drive(root), QStringLiteral("/fondirex02")));
        file = second;
    }
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
    const QByteArray bytes = fileBytes(file);
    QVERIFY(writtenAnHourAgo(file));
    DataModule::forgetCheckedFiles();

    const EarlyQuickCheck earlyCheck(programDirectory(root));
    QCOMPARE(earlyCheck.fileName(), file);
    if (change == QLatin1String("twice"))
        QVERIFY(EarlyQuickCheck::take(file).has_value());
    if (change == QLatin1String("damage")) {
        const qint64 middle = QFileInfo(file).size() / 2 / 4096 * 4096;
        QVERIFY(overwrite(file, middle, QByteArray(3 * 4096, char(0xa5))));
    }
    if (change == QLatin1String("rewrite"))
        QVERIFY(overwrite(file, 0, bytes));
    if (change == QLatin1String("replace")) {
        QVERIFY(QFile::rename(file, file + QStringLiteral(".oud")));
        QVERIFY(QFile::copy(file + QStringLiteral(".oud"), file));
    }
    if (change == QLatin1String("wal")) {
        QFile wal(file + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
    }
    const std::optional<Result> verdict = EarlyQuickCheck::take(file);
    QCOMPARE(verdict.has_value(), verdictGiven);
    if (verdict)
        QVERIFY2(verdict->ok, qPrintable(verdict->error));
    if (change == QLatin1String("damage")) {
        const ShowSequenceOutcome outcome = openAsTheProgram(root);
        QVERIFY2(outcome.result.error.contains(QStringLiteral("is beschadigd")),
                 qPrintable(outcome.result.error));
    }
}

void TestAdministrationOpen::newAdministrationOnlyInANewOrEmptyDirectory_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("created");
    QTest::newRow("no directory yet") << QStringList() << true;
    QTest::newRow("empty directory") << QStringList{QString()} << true;
    // An administration switch reads the settings files, and so makes them, before it
    // opens the tables.
    QTest::newRow("only the settings files") << QStringList{"settings files"} << true;
    QTest::newRow("books gone, letters left") << QStringList{"konfigur.dat", "brief.rtf"} << false;
    QTest::newRow("description list left") << QStringList{"getypt1.dat"} << false;
}

void TestAdministrationOpen::newAdministrationOnlyInANewOrEmptyDirectory()
{
    QFETCH(QStringList, present);
    QFETCH(bool, created);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    QVERIFY(writeLocation(root, drive(root)));
    const QString directory = QFileInfo(databaseFile(root)).path();
    for (const QString& name : present) {
        QVERIFY(QDir().mkpath(directory));
        if (name == QLatin1String("settings files")) {
            Settings settings(programDirectory(root));
            QVERIFY(settings.readLocation());
            QVERIFY(settings.writeMemberCaptions() && settings.writeMailAndLogo() &&
                    settings.writeLogoName() && settings.writeOptions());
        } else if (!name.isEmpty()) {
            QFile file(directory + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    const auto before = snapshot(root);

    const ShowSequenceOutcome outcome = openAsTheProgram(root);

    QCOMPARE(outcome.administrationCreated, created);
    QCOMPARE(outcome.tablesOpen, created);
    QCOMPARE(QFileInfo::exists(databaseFile(root)), created);
    if (!created) {
        QVERIFY2(outcome.result.error.contains(directory + QStringLiteral(" bevat al bestanden")),
                 qPrintable(outcome.result.error));
        QCOMPARE(snapshot(root), before);
        return;
    }
    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    // Opened again the books are there: nothing new is made.
    const ShowSequenceOutcome again = openAsTheProgram(root);
    QVERIFY2(again.result, qPrintable(again.result.error));
    QVERIFY(!again.administrationCreated);
}

void TestAdministrationOpen::readOnlyOpenWritesNothing()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(writeGoodAdministration(root, 50));
    // A file from before the journal's index: the program's own open adds it, a check not.
    QVERIFY(execOn(databaseFile(root), QStringLiteral("DROP INDEX journaal_JRN")));
    QVERIFY(openAsTheProgram(root, true).result); // the settings files are made once
    const auto before = snapshot(root);

    DataModule::forgetCheckedFiles();
    const ShowSequenceOutcome outcome = openAsTheProgram(root, true);

    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    QCOMPARE(outcome.journalLineCount, 50);
    QCOMPARE(snapshot(root), before);
    QVERIFY(!QFileInfo::exists(databaseFile(root) + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(databaseFile(root) + QStringLiteral("-shm")));

    // The program's own open adds the index and switches to write-ahead logging.
    QVERIFY(openAsTheProgram(root).result);
    QVERIFY(snapshot(root) != before);
}

void TestAdministrationOpen::filesArePrivateWhateverTheUmask()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    QVERIFY(::chmod(QFile::encodeName(drive(root)).constData(), 0755) == 0);
    const mode_t saved = ::umask(0);
    QVERIFY(writeLocation(root, drive(root)));
    {
        Settings settings(programDirectory(root));
        DataModule data;
        Ledger ledger(data);
        AdministrationSession session(settings, data, ledger);
        const ShowSequenceOutcome outcome = session.runShowSequence({}, true);
        QVERIFY2(outcome.result, qPrintable(outcome.result.error));
        QVERIFY(outcome.administrationCreated);
        // Written while the tables are open, so the side files are there to be checked.
        DescriptionMemory memory;
        memory.remember(QStringLiteral("Contributie Jansen"));
        const QString dataDirectory = settings.DataDirectory();
        QCOMPARE(memory.save(dataDirectory + QStringLiteral("/getypt1.dat")), QString());
        QTextDocument letter(QStringLiteral("Beste leden,"));
        QCOMPARE(RtfWriter::writeFile(letter, dataDirectory + QStringLiteral("/brief.rtf")),
                 QString());
        QVERIFY(data.Database1.exec(
            QStringLiteral("UPDATE rekeningen SET Naam = 'Kas' WHERE Nummer = 111")));
        SingleInstanceGuard guard(programDirectory(root));
        QVERIFY(guard.acquire());

        QCOMPARE(modeOf(programDirectory(root)), 0700);
        QCOMPARE(modeOf(dataDirectory), 0700);
        const QStringList files{
            programDirectory(root) + QStringLiteral("/basedrive.dat"),
            programDirectory(root) + QStringLiteral("/kschema.dat"),
            guard.lockFilePath(),
            databaseFile(root),
            databaseFile(root) + QStringLiteral("-wal"),
            databaseFile(root) + QStringLiteral("-shm"),
            dataDirectory + QStringLiteral("/leden.cfg"),
            dataDirectory + QStringLiteral("/instellst.dat"),
            dataDirectory + QStringLiteral("/logonaam.dat"),
            dataDirectory + QStringLiteral("/konfigur.dat"),
            dataDirectory + QStringLiteral("/getypt1.dat"),
            dataDirectory + QStringLiteral("/brief.rtf"),
        };
        for (const QString& file : files)
            QVERIFY2(modeOf(file) == 0600,
                     qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 0, 8)));
    }
    ::umask(saved);
    // A folder that was there keeps the rights its owner gave it.
    QCOMPARE(modeOf(drive(root)), 0755);
}

void TestAdministrationOpen::oneProgramPerAdministration()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    // Two programs, each as the shell makes its data module; the settings folders do not
    // matter: the lock lies beside the books.
    DataModule first;
    DataModule second;
    for (DataModule* data : {&first, &second}) {
        data->setExclusive(true);
        data->SelectAdministration(drive(root), 0);
    }
    QVERIFY(first.OpenAllTables());
    const QString folder = QFileInfo(databaseFile(root)).absolutePath();
    QCOMPARE(modeOf(folder + QStringLiteral("/fondirex.abs.lock")), 0600);
    const QString refused = second.OpenAllTables().error;
    QVERIFY2(refused.contains(QStringLiteral("Het programma is reeds actief")),
             qPrintable(refused));
    QVERIFY(refused.contains(folder));
    QVERIFY(second.heldByOtherCopy());
    QVERIFY(!second.Database1.isConnected());
    // Closing the tables keeps the books claimed (a restore works with them closed) ...
    first.CloseAllTables();
    QVERIFY(!second.OpenAllTables());
    // ... choosing other books lets go; so does a killed program (the kernel drops the lock).
    first.SelectAdministration(drive(root), 2);
    QVERIFY(second.OpenAllTables());
    QVERIFY(!second.heldByOtherCopy());
    // Helpers and checks that open the file beside the program take no lock.
    DataModule helper;
    helper.SelectAdministration(drive(root), 0);
    QVERIFY(helper.OpenAllTables());
}

void TestAdministrationOpen::newerFileIsOnlyRead()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(openAsTheProgram(root).result.ok);
    QCOMPARE(AdministrationFile::schemaVersion(databaseFile(root)),
             AdministrationFile::SchemaVersion);
    {
        DataModule data;
        data.SelectAdministration(drive(root), 0);
        QVERIFY(data.OpenAllTables());
        QVERIFY(data.Database1.exec(QStringLiteral("CREATE TABLE toekomst (x)")));
        QVERIFY(data.Database1.exec(QStringLiteral("PRAGMA user_version = 99")));
        QVERIFY(data.Database1.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        data.CloseAllTables();
    }
    QFile::remove(databaseFile(root) + QStringLiteral("-wal"));
    QFile::remove(databaseFile(root) + QStringLiteral("-shm"));
    const QByteArray before = fileBytes(databaseFile(root));

    ProgramSession program(root);
    const ShowSequenceOutcome outcome = program.session.runShowSequence({}, true);
    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    QVERIFY(outcome.warning.contains(QStringLiteral("gemaakt met een nieuwere versie")));
    QVERIFY(program.data.isNewerVersion());
    QVERIFY(program.data.Database1.isReadOnly());
    // A posting is refused by the file itself.
    QVERIFY(!program.ledger.PostJournalEntry(701, 211, QStringLiteral("proef"), QDate(2025, 1, 1),
                                             1.0));
    program.data.CloseAllTables();
    QCOMPARE(fileBytes(databaseFile(root)), before);
    QVERIFY(!QFile::exists(databaseFile(root) + QStringLiteral("-wal")));
    QCOMPARE(AdministrationFile::schemaVersion(databaseFile(root)), 99);
}

void TestAdministrationOpen::emptyDriveWaitsForConsent_data()
{
    QTest::addColumn<bool>("driveIsHome");
    QTest::addColumn<bool>("otherBooksOnTheDrive");
    QTest::addColumn<bool>("asked");
    QTest::newRow("empty stick") << false << false << true;
    QTest::newRow("home folder") << true << false << false;
    QTest::newRow("drive with other books") << false << true << false;
}

void TestAdministrationOpen::emptyDriveWaitsForConsent()
{
    QFETCH(bool, driveIsHome);
    QFETCH(bool, otherBooksOnTheDrive);
    QFETCH(bool, asked);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    const QByteArray home = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    qputenv("HOME", QFile::encodeName(driveIsHome ? drive(root) : root));
    if (otherBooksOnTheDrive) {
        DataModule other;
        other.SelectAdministration(drive(root), 3);
        QVERIFY(other.OpenAllTables());
    }
    QVERIFY(writeLocation(root, drive(root)));
    ProgramSession program(root);
    program.data.setAskBeforeCreating(true);
    ShowSequenceOutcome outcome = program.session.runShowSequence({}, true);
    QCOMPARE(outcome.creationNeedsConsent, asked);
    QCOMPARE(QFile::exists(databaseFile(root)), !asked);
    if (!asked)
        return;
    QVERIFY(outcome.result.error.contains(QStringLiteral("staat geen administratie")));
    QVERIFY(!QFileInfo::exists(QFileInfo(databaseFile(root)).absolutePath()));
    program.session.allowCreation();
    outcome = program.session.runShowSequence({}, true);
    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    QVERIFY(outcome.administrationCreated);
}

QTEST_GUILESS_MAIN(TestAdministrationOpen)
#include "test_administration_open.moc"
