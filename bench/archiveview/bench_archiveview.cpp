// Benchmarks of the closed years on a started program. FONDIREX_BENCH_DATA names the folder of
// administrations written by bench_generate (lines_1000 ... lines_1000000).
//
// archive_open: from "Jaar bekijken" in the archive window to the journal overview showing the
// archived year of 100,000 lines, its grid painted.
// all_years_search: a text typed in the journal overview's description filter with "alle
// jaren" on, over five archived years of 100,000 lines each and the current journal, to the
// list painted.
#include "benchmark_data.h"
#include "core/archive/archive_folder.h"
#include "core/data/data_module.h"
#include "gui/app/application_frame.h"
#include "gui/app/page.h"
#include "gui/overviews/archive_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "program_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
void showGrid(QTableView* grid)
{
    grid->viewport()->repaint();
    QCoreApplication::processEvents();
}

// Puts a copy of the 100,000-line administration in the archive folder for each year.
bool archiveYears(Shell& shell, const QList<int>& years)
{
    const QString books = shell.data().Database1.fileName();
    const QString source = DataModule::administrationFile(BenchmarkData::drive(100000), 0);
    if (!ArchiveFolder::make(books))
        return false;
    for (int year : years)
        if (!QFile::copy(source, ArchiveFolder::fileOf(books, year)))
            return false;
    return true;
}

void archive_open(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(1000), ProgramFixture::Books::Copied);
    if (!fixture.started || !archiveYears(*fixture.shell, {2024})) {
        state.SkipWithError("archief niet aan te maken");
        return;
    }
    auto* window = fixture.open<ArchiveWindow>("archiveButton");
    if (!window || window->years().size() != 1) {
        state.SkipWithError("archiefvenster niet beschikbaar");
        return;
    }
    auto* open = window->findChild<QPushButton*>(QStringLiteral("openButton"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("currentYearButton"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        open->click();
        auto* journal = qobject_cast<JournalOverviewWindow*>(fixture.shell->frame().currentPage());
        if (!journal) {
            state.SkipWithError("journaaloverzicht niet geopend");
            return;
        }
        showGrid(journal->findChild<QTableView*>(QStringLiteral("RxDBGrid1")));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["lines"] = journal->shownCount();
        journal->closePage();
        back->click();
    }
}
BENCHMARK(archive_open)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void all_years_search(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(1000), ProgramFixture::Books::Copied);
    if (!fixture.started || !archiveYears(*fixture.shell, {2020, 2021, 2022, 2023, 2024})) {
        state.SkipWithError("archieven niet aan te maken");
        return;
    }
    auto* window = fixture.open<JournalOverviewWindow>("journalButton");
    if (!window) {
        state.SkipWithError("journaaloverzicht niet beschikbaar");
        return;
    }
    window->findChild<QCheckBox*>(QStringLiteral("allYearsBox"))->setChecked(true);
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("allYearsGrid"));
    bool longer = false;
    for (auto _ : state) {
        // Alternately one letter more and one less: the search each keystroke starts.
        box->setText(longer ? QStringLiteral("gift 12") : QStringLiteral("gift 1"));
        QElapsedTimer timer;
        timer.start();
        window->searchAllYears();
        showGrid(grid);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["found"] = window->shownCount();
        longer = !longer;
    }
}
BENCHMARK(all_years_search)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
