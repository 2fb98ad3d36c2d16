// Benchmarks of the entry windows. FONDIREX_BENCH_DATA names the folder holding the
// administrations written by bench_generate (lines_1000 ... lines_1000000).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchmark_data.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "gui/entry/income_entry_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/separator_check_list.h"
#include "program_fixture.h"

namespace {

// From the post button's click until the window shows the new balances, on a copy of the
// benchmark administration so the shared one stays as generated.
void income_post_click(benchmark::State& state)
{
    ProgramFixture program(BenchmarkData::drive(int(state.range(0))),
                           ProgramFixture::Books::Copied);
    if (!program.started) {
        state.SkipWithError("administratie niet te openen");
        return;
    }
    Shell& shell = *program.shell;
    // Through the main window's button, as the treasurer opens it.
    shell.mainWindow().findChild<ColourButton*>(QStringLiteral("incomeButton"))->click();
    auto* window = shell.find<IncomeEntryWindow>(QStringLiteral("TForm8"));
    if (!window || !window->isCurrentPage()) {
        state.SkipWithError("inkomstenvenster niet geopend");
        return;
    }
    DataModule& data = shell.data();
    auto* amount = window->findChild<AmountEdit*>(QStringLiteral("RxCalcEdit2"));
    auto* post = window->findChild<ColourButton*>(QStringLiteral("SRColorButton1"));
    window->accountList()->setSelectedRow(1);
    window->accountList()->setCheckedRow(1);

    const int before = data.journaaltabel.unfilteredCount();
    for (auto _ : state) {
        amount->setValue(12.5);
        window->financialGroup()->setCheckedOption(2);
        QElapsedTimer timer;
        timer.start();
        post->click();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    if (data.journaaltabel.unfilteredCount() != before + int(state.iterations()))
        state.SkipWithError("niet elke klik heeft geboekt");
}

} // namespace

BENCHMARK(income_post_click)
    ->Arg(100000)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
