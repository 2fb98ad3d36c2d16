// Times the first open of every window behind a main-window button on the 100,000-line
// administration: from the button's click to the window painted in the frame. Windows are made
// when first opened, so this is where their making costs. Each iteration starts the program
// afresh (not timed) and opens every window once; the iteration's time is the slowest open,
// whose form name is the label, and each window's own time is a counter.
#include "core/settings/settings.h"
#include "gui/app/application_frame.h"
#include "gui/app/page.h"
#include "gui/shell/main_window.h"
#include "gui/shell/main_window_buttons.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_descriptors.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
// A started program on a copy of the benchmark administration, in a configuration directory
// of its own.
struct StartedProgram
{
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Shell> shell;

    explicit StartedProgram(int lines)
    {
        const QString source = QDir(qEnvironmentVariable("FONDIREX_BENCH_DATA"))
                                   .filePath(QStringLiteral("lines_%1/fondirex").arg(lines));
        const QString drive = dir.filePath(QStringLiteral("drive"));
        QDir().mkpath(drive + QStringLiteral("/fondirex"));
        QFile::copy(source + QStringLiteral("/fondirex.abs"),
                    drive + QStringLiteral("/fondirex/fondirex.abs"));
        const QString config = dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        qputenv("FONDIREX_CONFIG_DIR", config.toLocal8Bit());
        settings = std::make_unique<Settings>(config);
        settings->location().DriveText = drive;
        settings->location().DirectoryText = QStringLiteral("/fondirex");
        settings->writeLocation();
        shell = std::make_unique<Shell>(*settings);
        shell->start();
    }
};

void open_first_window(benchmark::State& state)
{
    for (auto _ : state) {
        StartedProgram program(int(state.range(0)));
        double slowest = 0;
        QString slowestName;
        for (const MainWindowButtonRow& row : MainWindowButtons::list()) {
            const WindowDescriptor& window = *WindowDescriptors::of(row.target);
            if (window.launch) // a report: its preview is timed with the reports
                continue;
            auto* button =
                program.shell->mainWindow().findChild<QPushButton*>(QLatin1String(row.objectName));
            QElapsedTimer timer;
            timer.start();
            button->click();
            Page* shown = program.shell->frame().currentPage();
            shown->repaint();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            state.counters[window.id.formName()] = seconds * 1e3;
            if (seconds > slowest) {
                slowest = seconds;
                slowestName = QString::fromLatin1(window.id.formName());
            }
            if (shown != &program.shell->mainWindow())
                shown->closePage();
        }
        state.SetIterationTime(slowest);
        state.SetLabel(slowestName.toStdString());
    }
}
} // namespace

BENCHMARK(open_first_window)
    ->Arg(100000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
