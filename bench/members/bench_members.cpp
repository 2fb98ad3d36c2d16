// Benchmarks of the member register on 10,000 members, in an administration of their own
// written once per run into a temporary folder.
//
// member_filter: one keystroke in the member entry window's name filter box until the count
// of members shown is on screen.
// contribution_tick: one tick in the contributions window until the twelve flags are stored.
// member_list_pdf: " Alles", the full member sheet of every member, saved as PDF in a child
// process of this program so its peak memory is the print's own (counter peak_mb).
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "core/store/statement.h"
#include "generate_administration.h"
#include "gui/app/application_frame.h"
#include "gui/members/contributions_window.h"
#include "gui/members/member_entry_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/colour_button.h"
#include "report/definitions/member_sheet_report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
const char* kChildOption = "--member-list-pdf-child";
constexpr int kJournalLines = 1000;

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Every field of the sheet filled, as in a register kept for years.
QString fillMembers(const QString& drive)
{
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (QString error = data.OpenAllTables().error; !error.isEmpty())
        return error;
    Statement fill(data.Database1.handle(),
                   "UPDATE leden SET Straat = 'Dorpsstraat ' || rowid, Pcode = '1234 AB', "
                   "GebDatum = '12-03-1965', Telefoon1 = '0612345678', Telefoon2 = '038-4567890', "
                   "SoortLid = 'gewoon', Contributie = '45,00', BankGiro = 'NL91ABNA0417', "
                   "KM1 = 'lid sinds 2010', KM4 = 'sopraan', KM7 = 'bladmuziek', Jan = 1");
    if (!fill.run())
        return fill.error();
    data.Database1.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return QString();
}

// The administration of 10,000 members, made once for all benchmarks of the run.
QString membersDrive()
{
    static QTemporaryDir folder;
    static QString made;
    if (made.isEmpty()) {
        const QString drive = folder.filePath(QStringLiteral("members"));
        QString error = generateAdministration(drive, kJournalLines, 10000);
        if (error.isEmpty())
            error = fillMembers(drive);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        made = drive;
    }
    return made;
}

int runSheetChild(const QString& drive, const QString& out)
{
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (const QString error = data.OpenAllTables().error; !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Settings settings(QDir::tempPath());
    settings.setAssociationName(QStringLiteral("Benchmarkvereniging"));
    MemberSheetReport report(data.ledentabel, settings);
    QElapsedTimer timer;
    timer.start();
    if (const Result saved = report.saveAsPdf(out); !saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.error));
        return 1;
    }
    std::printf("%.6f %.1f\n", double(timer.nsecsElapsed()) / 1e9, peakMegabytes());
    return 0;
}

void member_list_pdf(benchmark::State& state)
{
    const QString drive = membersDrive();
    QTemporaryDir out;
    for (auto _ : state) {
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kChildOption), drive, out.filePath(QStringLiteral("leden.pdf"))});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError(child.readAllStandardError().constData());
            return;
        }
        const QList<QByteArray> measured = child.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(measured.value(0).toDouble());
        state.counters["peak_mb"] = measured.value(1).toDouble();
    }
}
BENCHMARK(member_list_pdf)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A started program on the members' administration, in a configuration directory of its own.
struct ProgramFixture
{
    QTemporaryDir config;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Shell> shell;

    ProgramFixture()
    {
        qputenv("FONDIREX_CONFIG_DIR", config.path().toLocal8Bit());
        settings = std::make_unique<Settings>(config.path());
        settings->location().DriveText = membersDrive();
        settings->location().DirectoryText = QStringLiteral("/fondirex");
        settings->writeLocation();
        shell = std::make_unique<Shell>(*settings);
        shell->start();
    }

    template <typename Window> Window* open(const char* buttonName)
    {
        auto* button =
            shell->mainWindow().findChild<ColourButton*>(QString::fromLatin1(buttonName));
        if (!button || !button->isEnabled())
            return nullptr;
        button->click();
        return qobject_cast<Window*>(shell->frame().currentPage());
    }
};

void member_filter(benchmark::State& state)
{
    ProgramFixture program;
    auto* window = program.open<MemberEntryWindow>("memberEntryButton");
    auto* box = window ? window->findChild<QLineEdit*>(QStringLiteral("Edit1")) : nullptr;
    auto* count = window ? window->findChild<QLabel*>(QStringLiteral("recordCount")) : nullptr;
    if (!box || !count) {
        state.SkipWithError("ledeninvoer niet beschikbaar");
        return;
    }
    // Typing and taking back the last letter of a name, one keystroke per iteration.
    const QString texts[] = {QStringLiteral("lid12"), QStringLiteral("lid1")};
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        box->setText(texts[i++ % 2]);
        const QString shown = count->text();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(member_filter)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void contribution_tick(benchmark::State& state)
{
    ProgramFixture program;
    auto* window = program.open<ContributionsWindow>("contributionsButton");
    QListWidget* list = window ? window->yearList(ContributionMarks::CurrentYear) : nullptr;
    if (!list) {
        state.SkipWithError("contributies niet beschikbaar");
        return;
    }
    for (auto _ : state) {
        QListWidgetItem* maart = list->item(2);
        QElapsedTimer timer;
        timer.start();
        maart->setCheckState(maart->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(contribution_tick)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildOption) == 0) {
        // Fonts and the PDF writer need the GUI application, not its windows.
        QGuiApplication app(argc, argv);
        return runSheetChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
