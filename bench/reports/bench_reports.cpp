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
#include "gui/app/main_window.h"
#include "gui/app/shell.h"
#include "gui/overviews/report_preview_dialog.h"
#include "program_fixture.h"
#include "report/definitions/journal_report.h"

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

// The child: opens the administration below DRIVE as the program does and saves the whole
// journal print as OUT; reports the seconds the print took.
int runJournalPdfChild(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return 2;
    const QString drive = arguments.at(0);
    const QString out = arguments.at(1);
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (const QString error = data.OpenAllTables(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Settings settings(QDir::tempPath());
    settings.setAssociationName(QStringLiteral("Benchmarkvereniging"));
    JournalReport report(data.journaaltabel, settings);
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!report.saveAsPdf(out, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ChildProcess::report(double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
const ChildProcess::Registration kJournalPdfChild(kChildOption, &runJournalPdfChild);

void journal_pdf(benchmark::State& state)
{
    const QString drive = BenchmarkData::drive(int(state.range(0)));
    QTemporaryDir out;
    for (auto _ : state) {
        const ChildProcess::Measurement measured =
            ChildProcess::run(kChildOption, {drive, out.filePath(QStringLiteral("journaal.pdf"))});
        if (!measured.error.isEmpty()) {
            state.SkipWithError(qPrintable(measured.error));
            return;
        }
        state.SetIterationTime(measured.seconds);
        state.counters["peak_mb"] = measured.peakMegabytes;
    }
}
BENCHMARK(journal_pdf)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void balance_sheet_click(benchmark::State& state)
{
    ProgramFixture fixture(BenchmarkData::drive(1000), ProgramFixture::Books::Shared);
    auto* button =
        fixture.shell->mainWindow().findChild<QPushButton*>(QStringLiteral("balanceSheetButton"));
    if (!button || !button->isEnabled()) {
        state.SkipWithError("knop Balans niet beschikbaar");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        // Fires once the modal preview runs, after its first layout of the pages.
        QTimer::singleShot(0, [&] {
            seconds = double(timer.nsecsElapsed()) / 1e9;
            if (auto* dialog =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        timer.start();
        button->click();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(balance_sheet_click)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
