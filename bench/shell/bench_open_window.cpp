// Times the first open of every window behind a main-window button on the 100,000-line
// administration: from the button's click to the window painted in the frame. Windows are made
// when first opened, so this is where their making costs. Each iteration starts the program
// afresh (not timed) and opens every window once; the iteration's time is the slowest open,
// whose form name is the label, and each window's own time is a counter.
#include "benchmark_data.h"
#include "gui/app/application_frame.h"
#include "gui/app/page.h"
#include "gui/shell/main_window.h"
#include "gui/shell/main_window_buttons.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_descriptors.h"
#include "program_fixture.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {
void open_first_window(benchmark::State& state)
{
    for (auto _ : state) {
        // A copy of the books for each iteration: opening windows may write to them.
        ProgramFixture program(BenchmarkData::drive(int(state.range(0))),
                               ProgramFixture::Books::Copied);
        if (!program.started) {
            state.SkipWithError("administratie niet te openen");
            return;
        }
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
