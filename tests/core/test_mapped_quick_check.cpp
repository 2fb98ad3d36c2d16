#include <QTemporaryDir>
#include <QTest>

#include "core/data/administration_file.h"
#include "core/data/read_error_exit.h"
#include "support/bad_administrations.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// `fondirex --check` reads the file for its quick_check mapped into memory. It must refuse the
// same files with the same words as the quick_check that reads page by page, and a read error
// of a mapped page must end the process with a message instead of killing it without one.
class TestMappedQuickCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesTheSameFiles_data();
    void refusesTheSameFiles();
    void acceptsAGoodFile();
    void readErrorOfAMappedPage_data();
    void readErrorOfAMappedPage();
};

void TestMappedQuickCheck::initTestCase()
{
    AdministrationFile::mapQuickCheck(2);
}

void TestMappedQuickCheck::refusesTheSameFiles_data()
{
    BadAdministrations::addCases();
}

void TestMappedQuickCheck::refusesTheSameFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QStringList fileCases = {QStringLiteral("not sqlite"), QStringLiteral("truncated"),
                                   QStringLiteral("damaged pages"), QStringLiteral("missing table"),
                                   QStringLiteral("missing account")};
    if (!fileCases.contains(kind))
        QSKIP("a place of the books, not a file: the quick_check does not come into it");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(BadAdministrations::prepare(root.path(), kind));
    const QString file = BadAdministrations::databaseFile(root.path());
    const QMap<QString, QString> before = BadAdministrations::snapshot(root.path());
    const Result checked = AdministrationFile::check(file, true);
    QVERIFY(!checked);
    QVERIFY2(checked.error.contains(message), qPrintable(checked.error));
    QCOMPARE(BadAdministrations::snapshot(root.path()), before);
}

void TestMappedQuickCheck::acceptsAGoodFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(BadAdministrations::writeGoodAdministration(root.path()));
    const Result checked =
        AdministrationFile::check(BadAdministrations::databaseFile(root.path()), true);
    QVERIFY2(checked, qPrintable(checked.error));
}

namespace {
// In a child process: maps a file, cuts it short and reads a page that is no longer there,
// which the kernel answers with SIGBUS, the read error of a mapped page. With `guarded` the
// read happens while a ReadErrorExit lives, otherwise after it is gone. Returns the child's
// wait status; its error stream goes to `errorStream`.
int readCutShortPage(const QString& directory, bool guarded, int errorStream)
{
    const QByteArray path = QFile::encodeName(directory + QStringLiteral("/kort.abs"));
    const pid_t child = ::fork();
    if (child != 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    // The signal's own ending, not QtTest's report of a crash, is what was there before; and a
    // child killed by the signal leaves no core file behind.
    ::signal(SIGBUS, SIG_DFL);
    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::dup2(errorStream, STDERR_FILENO);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::ftruncate(fd, 2 * 4096) != 0)
        ::_exit(90);
    void* mapped = ::mmap(nullptr, 2 * 4096, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED || ::ftruncate(fd, 0) != 0)
        ::_exit(91);
    const volatile char* page = static_cast<const char*>(mapped) + 4096;
    if (guarded) {
        ReadErrorExit exit(QStringLiteral("Het bestand kort.abs kan niet worden gelezen."), 2);
        static_cast<void>(*page);
    } else {
        {
            ReadErrorExit exit(QStringLiteral("niet te zien"), 2);
        }
        static_cast<void>(*page);
    }
    ::_exit(92);
}
} // namespace

void TestMappedQuickCheck::readErrorOfAMappedPage_data()
{
    QTest::addColumn<bool>("guarded");
    QTest::newRow("while the check runs: a message and exit code 2") << true;
    QTest::newRow("after the check: the signal's own ending again") << false;
}

void TestMappedQuickCheck::readErrorOfAMappedPage()
{
    QFETCH(bool, guarded);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    int errors[2];
    QVERIFY(::pipe(errors) == 0);
    const int status = readCutShortPage(directory.path(), guarded, errors[1]);
    ::close(errors[1]);
    char said[512] = {};
    const ssize_t length = ::read(errors[0], said, sizeof said - 1);
    ::close(errors[0]);
    if (guarded) {
        QVERIFY2(WIFEXITED(status), qPrintable(QString::number(status)));
        QCOMPARE(WEXITSTATUS(status), 2);
        QCOMPARE(QString::fromLocal8Bit(said, int(qMax<ssize_t>(length, 0))),
                 QStringLiteral("Het bestand kort.abs kan niet worden gelezen.\n"));
    } else {
        QVERIFY2(WIFSIGNALED(status), qPrintable(QString::number(status)));
        QCOMPARE(WTERMSIG(status), SIGBUS);
        QCOMPARE(length, ssize_t(0));
    }
}

QTEST_GUILESS_MAIN(TestMappedQuickCheck)
#include "test_mapped_quick_check.moc"
