// Benchmarks of the overviews on a started program. FONDIREX_BENCH_DATA names the folder of
// administrations written by bench_generate (lines_1000 ... lines_1000000).
//
// account_overview_build: from "  Opbouwen vanuit het Journaal" for bank 101 to the grid
// showing the list, on the 100,000-line administration.
// grafiek2_click: from the main window's "  Grafiek 2       " button to the preview with its
// first page laid out, on the 100,000-line administration.
// open_items_filter: one keystroke in the description filter over 10,000 open receivables to
// the grid shown.
#include "benchmark_data.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "gui/app/page.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "program_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
// Waits for the grid to lay out and paint what it shows.
void showGrid(QTableView* grid)
{
    grid->viewport()->repaint();
    QCoreApplication::processEvents();
}

void account_overview_build(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(100000), ProgramFixture::Books::Copied);
    Page* window = fixture.open("accountOverviewButton");
    if (!window) {
        state.SkipWithError("rekeningoverzicht niet beschikbaar");
        return;
    }
    fixture.shell->data().rekeningtabel.findNearest(101);
    auto* build = window->findChild<QPushButton*>(QStringLiteral("SRColorButton2"));
    auto* list = window->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        build->click();
        showGrid(list);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["records"] = list->model()->rowCount();
    }
}
BENCHMARK(account_overview_build)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void grafiek2_click(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(100000), ProgramFixture::Books::Copied);
    fixture.timePreview(state, "SRColorButton29", "Grafiek 2 niet beschikbaar");
}
BENCHMARK(grafiek2_click)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Writes `count` open receivables behind the table's cursor in one statement, every tenth a
// rent, and lets the table reread them.
bool fillReceivables(DataModule& data, int count)
{
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
            "INSERT INTO teontvangen (Datum, Omschrijving, Bedrag, Sel) "
            "SELECT date('2024-01-01', '+' || (i % 365) || ' days'), "
            "CASE WHEN i % 10 = 0 THEN 'Zaalhuur ' ELSE 'Contributie lid ' END || i, "
            "10 + i % 97, '' FROM n")
            .arg(count);
    return data.Database1.exec(QStringLiteral("DELETE FROM teontvangen")).ok &&
           data.Database1.exec(sql).ok && data.ontvangentabel.refresh();
}

void open_items_filter(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(1000), ProgramFixture::Books::Copied);
    if (!fillReceivables(fixture.shell->data(), 10000)) {
        state.SkipWithError("openstaande posten niet aan te maken");
        return;
    }
    Page* window = fixture.open("receivablesButton");
    if (!window) {
        state.SkipWithError("overzicht te ontvangen niet beschikbaar");
        return;
    }
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    bool typed = false;
    for (auto _ : state) {
        // Alternately a letter typed and taken back: each is one keystroke.
        QElapsedTimer timer;
        timer.start();
        box->setText(typed ? QString() : QStringLiteral("z"));
        showGrid(grid);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["shown"] = grid->model()->rowCount();
        typed = !typed;
    }
}
BENCHMARK(open_items_filter)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
