// Benchmark of the year's accounts. FONDIREX_BENCH_DATA names the folder of administrations
// written by bench_generate (lines_1000 ... lines_1000000).
//
// jaarstukken_pdf: the whole document for the members' meeting (cover, statements, open
// items, notes, signatures) composed and saved as PDF from a year of N journal lines.
//
// archive_close_100k: the year-end close of a year of 100,000 journal lines, the archive
// of the year included: written, verified (integrity check, tables, ledger) and synced
// before the journal is emptied. Each round closes a fresh copy of the administration.
#include "benchmark_data.h"
#include "core/archive/archive_folder.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/settings.h"
#include "core/yearclose/year_end_close.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/pdf_saver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {
void jaarstukken_pdf(benchmark::State& state)
{
    const QString drive = QDir(qEnvironmentVariable("FONDIREX_BENCH_DATA"))
                              .filePath(QStringLiteral("lines_%1").arg(state.range(0)));
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (const QString error = data.OpenAllTables().error; !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir out;
    Settings settings(out.path());
    settings.setAssociationName(QStringLiteral("Benchmarkvereniging"));
    QTextDocument notes;
    notes.setPlainText(QStringLiteral("Toelichting bij de jaarstukken."));
    for (auto _ : state) {
        JaarstukkenDocument jaarstukken(data, settings);
        const auto document = jaarstukken.build(QStringLiteral("2024"), notes);
        if (!document || !PdfSaver::save(*document, out.filePath(QStringLiteral("j.pdf")))) {
            state.SkipWithError("jaarstukken not written");
            return;
        }
    }
}
BENCHMARK(jaarstukken_pdf)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);

void archive_close(benchmark::State& state)
{
    const QString source =
        DataModule::administrationFile(BenchmarkData::drive(int(state.range(0))), 0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copy;
        const QString drive = copy.path();
        const QString file = DataModule::administrationFile(drive, 0);
        QDir().mkpath(QFileInfo(file).path());
        if (!QFile::copy(source, file)) {
            state.SkipWithError("no benchmark administration");
            return;
        }
        DataModule data;
        data.SelectAdministration(drive, 0);
        if (const QString error = data.OpenAllTables().error; !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        Ledger ledger(data);
        state.ResumeTiming();
        const Result closed = YearEndClose(data, ledger).run(QDate(2024, 12, 31));
        state.PauseTiming();
        if (!closed || !QFileInfo::exists(ArchiveFolder::fileOf(file, 2024))) {
            state.SkipWithError(qPrintable(closed.error));
            return;
        }
        data.CloseAllTables();
        data.Database1.disconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(archive_close)
    ->Name("archive_close_100k")
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
} // namespace
