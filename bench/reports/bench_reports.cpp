// Benchmarks of the reports. FONDIREX_BENCH_DATA names the folder of administrations
// written by bench_generate (lines_1000 ... lines_1000000).
//
// journal_pdf: the journal print of N lines saved as PDF, run in a child process of this
// program so its peak memory is the print's own; reported as the counter peak_mb.
// balance_sheet_click: from the main window's " Balans " button to the preview with its
// first page laid out.
#include "benchmark_data.h"
#include "child_process.h"
#include "core/settings/settings.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "program_fixture.h"
#include "report/definitions/journal_report.h"
#include "report_pdf_child.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {
const char* kChildOption = "--journal-pdf-child";

// The whole journal print of the administration, saved in a child process.
const ChildProcess::Registration kJournalPdfChild(kChildOption, [](const QStringList& arguments) {
    return runReportPdfChild(arguments, [](DataModule& data, Settings& settings) {
        return std::unique_ptr<BandedReport>(new JournalReport(data.journaaltabel, settings));
    });
});

void journal_pdf(benchmark::State& state)
{
    QTemporaryDir out;
    ChildProcess::measure(
        state, kChildOption,
        {BenchmarkData::drive(int(state.range(0))), out.filePath(QStringLiteral("journaal.pdf"))});
}
BENCHMARK(journal_pdf)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void balance_sheet_click(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(1000), ProgramFixture::Books::Shared);
    fixture.timePreview(state, "balanceSheetButton", "knop Balans niet beschikbaar");
}
BENCHMARK(balance_sheet_click)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
