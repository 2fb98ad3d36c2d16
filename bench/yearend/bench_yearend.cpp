// Benchmark of the year's accounts. FONDIREX_BENCH_DATA names the folder of administrations
// written by bench_generate (lines_1000 ... lines_1000000).
//
// jaarstukken_pdf: the whole document for the members' meeting (cover, statements, open
// items, notes, signatures) composed and saved as PDF from a year of N journal lines.
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/pdf_saver.h"

#include <QDir>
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
} // namespace
