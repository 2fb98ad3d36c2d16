/*
 * Runs the built fondirex program as child processes against a temporary folder and checks their
 * exit codes, standard output and error, and the files they leave. Each test function gets its own
 * QTemporaryDir from init(), with a settings folder and a drive folder whose location is written
 * into the settings. environment() points the child at that settings folder, uses the offscreen
 * platform, makes the drive its home folder, and can pass scripted message answers. snapshot()
 * records every file's SHA-1 hash and modification time, so a test can show that a run changed
 * nothing. The tests cover single-instance locking, the --check report, command-line handling
 * without a display, and books that cannot be read or are newer.
 */
#include "core/data/data_module.h"
#include "core/settings/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real program as child processes against a temporary configuration.
class TestAppInstances : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondCopyIsRefusedUntilTheFirstEnds_data();
    void secondCopyIsRefusedUntilTheFirstEnds();
    void checkReportsTheLedger_data();
    void checkReportsTheLedger();
    void otherSettingsFolderOnTheSameBooksIsRefused_data();
    void otherSettingsFolderOnTheSameBooksIsRefused();
    void checkOnAnEmptyDriveCreatesNothing();
    void checkReadsANewerFileWithoutWriting();
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();

private:
    // The settings folder handed to the child through FONDIREX_CONFIG_DIR.
    QString programDirectory() const { return m_dir->path() + QStringLiteral("/config"); }
    // The folder used as the drive holding the books; it is also the child's HOME.
    QString drive() const { return m_dir->path() + QStringLiteral("/drive"); }
    // The database file the program makes, or expects, on the drive.
    QString databaseFile() const { return drive() + QStringLiteral("/fondirex/fondirex.abs"); }
    // The drive is the home folder, where the program makes the books without asking.
    QProcessEnvironment environment(const QString& answers = QString(),
                                    const QString& programDirectory = QString()) const;
    // Starts the child with the default settings folder and waits until it is running; it does not
    // wait for it to end.
    void startProgram(QProcess& process, const QStringList& arguments,
                      const QString& answers = QString());
    // Every file below the temporary directory with a digest of its content.
    QMap<QString, QByteArray> snapshot() const;

    // Path to the program under test, set once in initTestCase.
    QString m_program;
    // Made again for each test function by init() and deleted by cleanup(), which removes
    // everything a run left behind.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAppInstances::initTestCase()
{
    // The test programs lie in <build>/tests, the program itself in <build>.
    m_program = qEnvironmentVariable("FONDIREX_TEST_BIN_DIR") + QStringLiteral("/../fondirex");
    // Without a built program, every test in this class is skipped rather than failed.
    if (!QFile::exists(m_program))
        QSKIP("fondirex is not built");
}

void TestAppInstances::init()
{
    // A new temporary folder, so files from one test function never reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    // The program makes books only on a drive that is there, as a plugged-in stick.
    QVERIFY(QDir().mkpath(drive()));
    Settings settings(programDirectory());
    settings.location().DriveText = drive();
    // The settings say the books are on the drive folder before any child is started.
    QVERIFY(settings.writeLocation());
}

void TestAppInstances::cleanup()
{
    m_dir.reset();
}

QProcessEnvironment TestAppInstances::environment(const QString& answers,
                                                  const QString& programDirectory) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty programDirectory means the test's default settings folder.
    env.insert(QStringLiteral("FONDIREX_CONFIG_DIR"),
               programDirectory.isEmpty() ? this->programDirectory() : programDirectory);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Because the drive is HOME, the program makes the books there on a first start without
    // asking.
    env.insert(QStringLiteral("HOME"), drive());
    if (!answers.isEmpty())
        env.insert(QStringLiteral("FONDIREX_MESSAGE_ANSWERS"), answers);
    return env;
}

void TestAppInstances::startProgram(QProcess& process, const QStringList& arguments,
                                    const QString& answers)
{
    process.setProcessEnvironment(environment(answers));
    process.start(m_program, arguments);
    QVERIFY(process.waitForStarted());
}

QMap<QString, QByteArray> TestAppInstances::snapshot() const
{
    QMap<QString, QByteArray> files;
    // QDir::Hidden includes dot-files, such as lock files, in the snapshot.
    QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(
                file.fileName(),
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1) +
                    QByteArray::number(QFileInfo(file).lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

void TestAppInstances::secondCopyIsRefusedUntilTheFirstEnds_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("first copy ends normally") << false;
    QTest::newRow("first copy killed") << true;
}

void TestAppInstances::secondCopyIsRefusedUntilTheFirstEnds()
{
    QFETCH(bool, killed);
    QProcess first;
    startProgram(first, {});
    const QString lock = programDirectory() + QStringLiteral("/fondirex.lock");
    // Waits up to 20 seconds until the first copy has made its lock in the settings folder and the
    // database on the drive.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock) && QFile::exists(databaseFile()), 20000);
    QTest::qWait(500); // let the first show sequence finish its writes
    const auto before = snapshot();

    QProcess second;
    // The "ok" answer lets the second copy dismiss its refusal message and exit.
    startProgram(second, {}, QStringLiteral("ok"));
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 1);
    // The refusal appears exactly once on standard error.
    QCOMPARE(QString::fromUtf8(second.readAllStandardError())
                 .count(QStringLiteral("Het programma is reeds actief")),
             1);
    // The refused copy wrote nothing: no file's hash or timestamp changed.
    QCOMPARE(snapshot(), before);
    QCOMPARE(first.state(), QProcess::Running);

    if (killed)
        first.kill();
    else
        first.terminate();
    QVERIFY(first.waitForFinished(10000));
    // Ended normally the lock is gone; killed it stays behind, to be taken over.
    QCOMPARE(QFile::exists(lock), killed);
    if (!killed)
        QCOMPARE(first.exitCode(), 0);

    QProcess next;
    // --quit-after-start starts and then ends. Exit code 0 without the refusal shows that a lock
    // left by a killed copy does not stop the next start.
    startProgram(next, {QStringLiteral("--quit-after-start")}, QStringLiteral("ok"));
    QVERIFY(next.waitForFinished(20000));
    QCOMPARE(next.exitCode(), 0);
    QVERIFY(!next.readAllStandardError().contains("reeds actief"));
}

void TestAppInstances::checkReportsTheLedger_data()
{
    QTest::addColumn<QString>("books");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    // Exit code 0 means in balance, 1 out of balance and 2 not an administration. Example: setting
    // account 101's saldo to -12.5 gives a difference reported as "NEGATIEF € 12.50".
    QTest::newRow("new administration") << "new" << 0 << "Grootboek is in BALANS (OK)\n";
    QTest::newRow("out of balance")
        << "unbalanced" << 1 << "Grootboek is NIET in BALANS verschil = NEGATIEF € 12.50\n";
    QTest::newRow("not an administration") << "foreign" << 2 << "";
}

void TestAppInstances::checkReportsTheLedger()
{
    QFETCH(QString, books);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    if (books == QLatin1String("unbalanced")) {
        // The books are changed directly through DataModule. It is destroyed at the end of this
        // block, before the program starts.
        DataModule data;
        data.SelectAdministration(drive(), 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        QVERIFY(data.rekeningtabel.findNearest(101));
        QVERIFY(data.rekeningtabel.edit());
        QVERIFY(data.rekeningtabel.setValue(QStringLiteral("saldo"), -12.5));
        QVERIFY(data.rekeningtabel.post());
    } else if (books == QLatin1String("foreign")) {
        QVERIFY(QDir().mkpath(drive() + QStringLiteral("/fondirex")));
        // Plain text written where the database belongs; QFile closes it at the end of the block.
        QFile file(databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("dit is geen administratie");
    }
    QProcess check;
    check.setProcessEnvironment(environment());
    check.start(m_program, {QStringLiteral("--check")});
    QVERIFY(check.waitForFinished(20000));
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    QCOMPARE(check.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()), output);
    const QString errors = QString::fromUtf8(check.readAllStandardError());
    // Standard error has text only for the case that fails with 2, and only then is kschema.dat
    // missing from the settings folder.
    QCOMPARE(errors.trimmed().isEmpty(), exitCode != 2);
    // Settings files are created as at a first start, up to the step that failed.
    QCOMPARE(QFile::exists(programDirectory() + QStringLiteral("/kschema.dat")), exitCode != 2);
}

void TestAppInstances::otherSettingsFolderOnTheSameBooksIsRefused_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("first copy ends normally") << false;
    QTest::newRow("first copy killed") << true;
}

void TestAppInstances::otherSettingsFolderOnTheSameBooksIsRefused()
{
    QFETCH(bool, killed);
    // Another settings folder (another user, or FONDIREX_CONFIG_DIR) on the same books.
    const QString otherSettings = m_dir->path() + QStringLiteral("/andere-config");
    {
        Settings settings(otherSettings);
        settings.location().DriveText = drive();
        QVERIFY(settings.writeLocation());
    }
    QProcess first;
    startProgram(first, {});
    // Here the lock that matters lies beside the books on the drive. The settings folder's own
    // lock cannot be seen by a copy using another settings folder.
    const QString lock = drive() + QStringLiteral("/fondirex/fondirex.abs.lock");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock) && QFile::exists(databaseFile()), 20000);
    QTest::qWait(500);
    // Only the content is hashed, not the timestamp, so the check asks whether the second copy
    // changed the books.
    const QByteArray books = QCryptographicHash::hash(
        [this] {
            QFile file(databaseFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        QCryptographicHash::Sha1);

    QProcess second;
    second.setProcessEnvironment(environment(QStringLiteral("ok"), otherSettings));
    second.start(m_program, QStringList());
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 1);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("Het programma is reeds actief")), qPrintable(said));
    // The refusal names the folder of the books, on the drive.
    QVERIFY(said.contains(drive() + QStringLiteral("/fondirex")));
    QCOMPARE(first.state(), QProcess::Running);
    {
        QFile file(databaseFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1), books);
    }

    if (killed)
        first.kill();
    else
        first.terminate();
    QVERIFY(first.waitForFinished(10000));
    // The lock file stays; a killed owner holds nothing any more.
    QProcess next;
    next.setProcessEnvironment(environment(QStringLiteral("ok"), otherSettings));
    // After the first copy ends, however it ended, a copy using the other settings folder can
    // start and exit with 0.
    next.start(m_program, {QStringLiteral("--quit-after-start")});
    QVERIFY(next.waitForFinished(20000));
    QCOMPARE(next.exitCode(), 0);
    QVERIFY(!next.readAllStandardError().contains("reeds actief"));
}

void TestAppInstances::checkOnAnEmptyDriveCreatesNothing()
{
    // A stick that is there but empty, and not the home folder.
    QProcessEnvironment env = environment();
    // HOME is set to the temporary folder's root, so the drive is not the home folder and the
    // program does not make books there.
    env.insert(QStringLiteral("HOME"), m_dir->path());
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(m_program, {QStringLiteral("--check")});
    QVERIFY(check.waitForFinished(20000));
    // Exit code 2 with "staat geen administratie", and the drive folder stays completely empty,
    // with nothing hidden either.
    QCOMPARE(check.exitCode(), 2);
    const QString said = QString::fromUtf8(check.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("staat geen administratie")), qPrintable(said));
    QVERIFY(QDir(drive()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestAppInstances::checkReadsANewerFileWithoutWriting()
{
    {
        DataModule data;
        data.SelectAdministration(drive(), 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        // An extra table and user_version 99 make the file look like one written by a newer
        // version. The DataModule goes out of scope before the program starts.
        QVERIFY(data.Database1.exec(QStringLiteral("CREATE TABLE toekomst (x)")));
        QVERIFY(data.Database1.exec(QStringLiteral("PRAGMA user_version = 99")));
    }
    // The books and anything beside them; the settings files may be made as at a first start.
    const auto books = [this] {
        auto files = snapshot();
        // Keeps only files whose path starts with the database file's path, so lock or journal
        // files next to it are counted too.
        files.removeIf([this](const auto& file) { return !file.key().startsWith(databaseFile()); });
        return files;
    };
    const auto before = books();
    QProcess check;
    check.setProcessEnvironment(environment());
    check.start(m_program, {QStringLiteral("--check")});
    QVERIFY(check.waitForFinished(20000));
    // A newer file is still checked and reported with exit code 0, with a warning on standard
    // error.
    QCOMPARE(check.exitCode(), 0);
    QVERIFY(QString::fromUtf8(check.readAllStandardError())
                .contains(QStringLiteral("gemaakt met een nieuwere versie")));
    QCOMPARE(books(), before);
    // Before the run, only the database file itself existed; the unchanged result means nothing
    // was written or added beside it.
    QCOMPARE(before.size(), 1);
}

void TestAppInstances::commandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Each row gives text that standard output or standard error must contain. An empty string is
    // contained in any output, so it checks nothing.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Gebruik: fondirex"
                          << "";
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "--version"
                                << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "fondirex versie 1."
                             << "";
    // Asked together with --check, --help wins: the usage, which mentions --check, is printed and
    // exit code is 0.
    QTest::newRow("help wins over check") << QStringList{"--check", "--help"} << 0 << "--check"
                                          << "";
    QTest::newRow("unknown option") << QStringList{"--helpp"} << 2 << ""
                                    << "De optie \"helpp\" bestaat niet.";
    QTest::newRow("stray argument") << QStringList{"boeken.abs"} << 2 << ""
                                    << "Het programma kent geen argument \"boeken.abs\"";
    QTest::newRow("screenshot without file") << QStringList{"--screenshot"} << 2 << ""
                                             << "mist haar waarde";
}

void TestAppInstances::commandLineNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment env = environment();
    // Removing every way to reach a display means that any attempt to make a window would fail and
    // print a complaint about the platform.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    const auto before = snapshot();
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(m_program, arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    const QString complaint = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(printed.contains(out), qPrintable(printed));
    QVERIFY2(complaint.contains(err), qPrintable(complaint));
    // A wrong option shows the usage as well; nothing is opened or written.
    QCOMPARE(complaint.contains(QStringLiteral("Gebruik: fondirex")), exitCode != 0);
    QVERIFY(!complaint.contains(QStringLiteral("platform")));
    // No file in the temporary folder is made or changed by any of these runs.
    QCOMPARE(snapshot(), before);
}

// The test program itself makes no windows; only the child processes run the application.
QTEST_GUILESS_MAIN(TestAppInstances)
#include "test_app_instances.moc"
