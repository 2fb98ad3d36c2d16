// Benchmark of the budget comparison on a started program. FONDIREX_BENCH_DATA names the
// folder of administrations written by bench_generate.
//
// budget_compare_click: from " Opbouw" with a budget of every line filled to all four
// charts filled and both window charts drawn, on the 100,000-line administration.
#include "benchmark_data.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/chart_view.h"
#include "program_fixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A budget with every income and expense line filled, as the current record.
bool addFullBudget(DataModule& data)
{
    Table& budgets = data.begrotingtabel;
    if (!budgets.append())
        return false;
    budgets.setValue(QStringLiteral("jaar"), QStringLiteral("2025"));
    budgets.setValue(QStringLiteral("Omschrijving"), QStringLiteral("Begroting 2025"));
    for (int k = 1; k <= 33; ++k)
        budgets.setValue(QStringLiteral("ink%1").arg(k, 2, 10, QLatin1Char('0')), 100.0 * k);
    for (int k = 1; k <= 34; ++k)
        budgets.setValue(QStringLiteral("uit%1").arg(k, 2, 10, QLatin1Char('0')), 90.0 * k);
    return budgets.post();
}

void budget_compare_click(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(100000), ProgramFixture::Books::Copied);
    auto* open =
        fixture.shell->mainWindow().findChild<QPushButton*>(QStringLiteral("budgetProgressButton"));
    if (!open || !open->isEnabled() || !addFullBudget(fixture.shell->data())) {
        state.SkipWithError("vergelijking niet beschikbaar");
        return;
    }
    open->click();
    auto* window = fixture.shell->find<BudgetComparisonWindow>(
        QString::fromLatin1(BudgetComparisonWindow::FormName));
    auto* build = window->findChild<QPushButton*>(QStringLiteral("SRColorButton2"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        build->click();
        window->incomeChart()->repaint();
        // The expense chart lies behind the income chart: draw it as it would show.
        benchmark::DoNotOptimize(window->expenseChart()->grab());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["bars"] = window->incomeChart()->chart().categories.size() +
                                 window->expenseChart()->chart().categories.size();
    }
}
BENCHMARK(budget_compare_click)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
