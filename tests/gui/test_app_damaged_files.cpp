#include "shell_fixture.h"

#include "core/data/data_module.h"
#include "support/bad_administrations.h"

#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "gui/widgets/colour_button.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace BadAdministrations;

// The real program as the treasurer meets it when files are damaged, folders are not
// writable or the stick is not plugged in: `fondirex --check` and the program itself run as
// child processes, against a temporary configuration.
class TestAppDamagedFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkRefusesBadFilesUntouched_data();
    void checkRefusesBadFilesUntouched();
    void checkWritesNothing();
    void checkMentionsFoldersOthersMayEnter();
    void unwritableProgramDirectoryIsNoSecondCopy();
    void mainWindowSaysANewAdministrationWasMade();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs the program on the configuration below `root`; as the ordinary user when asked
    // and the test runs as root.
    Run runProgram(const QString& root, const QStringList& arguments, bool asOrdinaryUser);
    // Whether the ordinary user may run `program`: every folder above it must let that user
    // through, which a clone in root's own home (0700) does not.
    static bool ordinaryUserCanRun(const QString& program);
    // The program where the ordinary user can reach it: the built one, or else a copy in the
    // runtime folder. Empty (with the reason in m_unreachable) when neither can be run.
    QString programForOrdinaryUser();

    QString m_program;
    QString m_ordinaryProgram;
    QString m_unreachable;
    // Qt would otherwise make /tmp/runtime-<user> for the program, outside the test's
    // directories; one per user, since Qt insists on its owner.
    QTemporaryDir m_runtime;
};

void TestAppDamagedFiles::initTestCase()
{
    // The tests' own build of the program, which answers its boxes from the environment.
    m_program =
        qEnvironmentVariable("FONDIREX_TEST_BIN_DIR") + QStringLiteral("/fondirex_scripted");
    if (!QFile::exists(m_program))
        QSKIP("fondirex_scripted is not built");
    QVERIFY(m_runtime.isValid());
    ::chmod(QFile::encodeName(m_runtime.path()).constData(), 0711);
    for (const char* name : {"own", "ordinary"}) {
        const QByteArray path = QFile::encodeName(m_runtime.filePath(QLatin1String(name)));
        QVERIFY(::mkdir(path.constData(), 0700) == 0);
        if (runningAsRoot() && qstrcmp(name, "ordinary") == 0)
            QVERIFY(::chown(path.constData(), OrdinaryUser, OrdinaryGroup) == 0);
    }
    if (runningAsRoot())
        m_ordinaryProgram = programForOrdinaryUser();
}

bool TestAppDamagedFiles::ordinaryUserCanRun(const QString& program)
{
    QProcess probe;
    probe.setChildProcessModifier([] {
        if (::setgid(OrdinaryGroup) != 0 || ::setuid(OrdinaryUser) != 0)
            ::_exit(99);
    });
    probe.start(QStringLiteral("/usr/bin/test"), {QStringLiteral("-x"), program});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

QString TestAppDamagedFiles::programForOrdinaryUser()
{
    if (ordinaryUserCanRun(m_program))
        return m_program;
    // The program links the project's libraries statically; what else it needs comes from
    // the system, so the file alone is enough.
    const QString folder = m_runtime.filePath(QStringLiteral("program"));
    const QString copy = folder + QStringLiteral("/fondirex_scripted");
    if (!QDir().mkpath(folder) || !QFile::copy(m_program, copy) ||
        ::chmod(QFile::encodeName(folder).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(copy).constData(), 0755) != 0) {
        m_unreachable = QStringLiteral("the ordinary user cannot reach %1 and no copy could be "
                                       "made in %2")
                            .arg(m_program, folder);
        return {};
    }
    if (!ordinaryUserCanRun(copy)) {
        m_unreachable = QStringLiteral("the ordinary user can reach neither %1 nor its copy %2")
                            .arg(m_program, copy);
        return {};
    }
    return copy;
}

TestAppDamagedFiles::Run TestAppDamagedFiles::runProgram(const QString& root,
                                                         const QStringList& arguments,
                                                         bool asOrdinaryUser)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONDIREX_CONFIG_DIR"), programDirectory(root));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("FONDIREX_MESSAGE_ANSWERS"), QStringLiteral("ok"));
    const bool ordinary = asOrdinaryUser && runningAsRoot();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
               m_runtime.filePath(ordinary ? QStringLiteral("ordinary") : QStringLiteral("own")));
    QProcess process;
    process.setProcessEnvironment(env);
    // A relative drive that slipped through would be made here, inside the test's root.
    process.setWorkingDirectory(root);
    if (asOrdinaryUser && runningAsRoot()) {
        process.setChildProcessModifier([] {
            if (::setgid(OrdinaryGroup) != 0 || ::setuid(OrdinaryUser) != 0)
                ::_exit(99);
        });
    }
    process.start(ordinary ? m_ordinaryProgram : m_program, arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestAppDamagedFiles::checkRefusesBadFilesUntouched_data()
{
    BadAdministrations::addCases();
}

void TestAppDamagedFiles::checkRefusesBadFilesUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(prepare(root, kind));
    const bool readOnly = kind == QLatin1String("read-only folder");
    if (readOnly && runningAsRoot() && m_ordinaryProgram.isEmpty())
        QSKIP(qPrintable(m_unreachable));
    if (readOnly && runningAsRoot())
        handOver(root, OrdinaryUser, OrdinaryGroup);
    const auto before = snapshot(root);

    const Run check = runProgram(root, {QStringLiteral("--check")}, readOnly);
    const auto after = snapshot(root);
    restoreRights(root);

    QCOMPARE(check.exitCode, 2);
    QCOMPARE(check.out, QString());
    QVERIFY2(check.err.contains(message), qPrintable(check.err));
    if (kind == QLatin1String("truncated") || kind == QLatin1String("damaged pages") ||
        kind == QLatin1String("missing account"))
        QVERIFY2(check.err.contains(QStringLiteral("Zet de laatste goede backup terug.")),
                 qPrintable(check.err));
    // Not a byte changed and nothing made beside the file: no -wal, -shm or settings file.
    QCOMPARE(after, before);
}

void TestAppDamagedFiles::checkWritesNothing()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(writeGoodAdministration(root, 200));
    // A file from before the journal's index; the program's own open adds it.
    QVERIFY(execOn(databaseFile(root), QStringLiteral("DROP INDEX journaal_JRN")));
    QCOMPARE(runProgram(root, {QStringLiteral("--check")}, false).exitCode, 0);
    const auto before = snapshot(root); // the settings files of a first start are there now

    const Run check = runProgram(root, {QStringLiteral("--check")}, false);

    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out, QStringLiteral("Grootboek is in BALANS (OK)\n"));
    QCOMPARE(check.err, QString());
    QCOMPARE(snapshot(root), before);
    QVERIFY(!QFileInfo::exists(databaseFile(root) + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(databaseFile(root) + QStringLiteral("-shm")));
}

void TestAppDamagedFiles::checkMentionsFoldersOthersMayEnter()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(writeGoodAdministration(root, 10));
    const QString dataDirectory = QFileInfo(databaseFile(root)).path();
    QCOMPARE(runProgram(root, {QStringLiteral("--check")}, false).err, QString());
    QVERIFY(::chmod(QFile::encodeName(dataDirectory).constData(), 0755) == 0);

    const Run check = runProgram(root, {QStringLiteral("--check")}, false);

    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out, QStringLiteral("Grootboek is in BALANS (OK)\n"));
    QCOMPARE(check.err.count(QStringLiteral("Let op:")), 1);
    QVERIFY2(check.err.contains(QStringLiteral("de map %1 is ook voor anderen toegankelijk "
                                               "(rechten 0755)")
                                    .arg(dataDirectory)),
             qPrintable(check.err));
    // Mentioned, not changed: the rights are the user's choice.
    QFileInfo info(dataDirectory);
    QVERIFY(info.permission(QFile::ReadOther));
}

void TestAppDamagedFiles::unwritableProgramDirectoryIsNoSecondCopy()
{
    if (runningAsRoot() && m_ordinaryProgram.isEmpty())
        QSKIP(qPrintable(m_unreachable));
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(drive(root)));
    QVERIFY(writeLocation(root, drive(root)));
    QVERIFY(::chmod(QFile::encodeName(programDirectory(root)).constData(), 0500) == 0);
    if (runningAsRoot())
        handOver(root, OrdinaryUser, OrdinaryGroup);
    const auto before = snapshot(root);

    const Run start = runProgram(root, {QStringLiteral("--quit-after-start")}, true);
    const auto after = snapshot(root);
    restoreRights(root);

    QCOMPARE(start.exitCode, 1);
    QVERIFY2(start.err.contains(QStringLiteral("In de configuratiemap %1 kan niet worden "
                                               "geschreven.")
                                    .arg(programDirectory(root))),
             qPrintable(start.err));
    QVERIFY2(!start.err.contains(QStringLiteral("reeds actief")), qPrintable(start.err));
    QCOMPARE(after, before);
}

void TestAppDamagedFiles::mainWindowSaysANewAdministrationWasMade()
{
    {
        ShellFixture fixture;
        QVERIFY(fixture.start());
        auto* notice = fixture.child<QLabel>(QStringLiteral("newAdministrationLabel"));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(),
                 QStringLiteral("Nieuwe administratie aangemaakt: nog zonder boekingen."));
        QCOMPARE(fixture.mainWindow().lastOutcome().administrationCreated, true);
        // Coming back to the main window does not make it anew, nor hide what was said.
        fixture.mainWindow().runShowSequence();
        QVERIFY(!fixture.mainWindow().lastOutcome().administrationCreated);
        QVERIFY(notice->isVisible());

        // Back to the books of the first start: there they are, nothing was made.
        fixture.child<QRadioButton>(QStringLiteral("administrationOption2"))->click();
        fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
        QVERIFY(notice->isVisible());
        fixture.child<QRadioButton>(QStringLiteral("administrationOption0"))->click();
        fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
        QVERIFY(fixture.mainWindow().lastOutcome().result);
        QVERIFY(notice->isHidden());
    }
    // A later start on the same books says nothing of the kind.
    ShellFixture fixture;
    QVERIFY(writeGoodAdministration(fixture.dir.path(), 10));
    QVERIFY(fixture.start());
    QVERIFY(fixture.mainWindow().lastOutcome().result);
    QVERIFY(fixture.child<QLabel>(QStringLiteral("newAdministrationLabel"))->isHidden());
}

QTEST_MAIN(TestAppDamagedFiles)
#include "test_app_damaged_files.moc"
