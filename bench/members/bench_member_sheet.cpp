// Benchmarks of the member register's exchange with workbooks on 10,000 members, every field
// filled, in an administration of their own written once per run into a temporary folder.
//
// import_xlsx: reading a workbook of 10,000 member rows and adding them to the register, as
// "Import Exceldata" does; the rows added are removed again between repetitions, untimed.
// export_xlsx: writing the 10,000 members to a new .xlsx, as "Export Ledendata" does.
#include "core/data/data_module.h"
#include "core/members/spreadsheet/member_sheet_export.h"
#include "core/members/spreadsheet/member_sheet_import.h"
#include "core/members/spreadsheet/member_workbook.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "generate_administration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kMembers = 10000;

// A function-local static, so one temporary folder serves both benchmarks and lives until the
// program ends.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString fillMembers(DataModule& data)
{
    Statement fill(data.Database1.handle(),
                   "UPDATE leden SET Voornaam = 'Johanna', Straat = 'Dorpsstraat ' || rowid, "
                   "Pcode = '0612 AB', Plaats = 'Zwolle', Email = 'lid' || rowid || '@example.nl', "
                   "GebDatum = '12-03-1965', Telefoon1 = '0612345678', Telefoon2 = '038-4567890', "
                   "SoortLid = 'gewoon', Contributie = '45,00', BankGiro = 'NL91ABNA0417164300', "
                   "KM1 = 'lid sinds 2010', KM2 = 'koor', KM3 = 'alt', KM4 = rowid, KM5 = 'ja', "
                   "KM6 = 'nee', KM7 = 'bladmuziek', KM8 = 'x', KM9 = 'y', KM10 = 'z'");
    if (!fill.run())
        return fill.error();
    return QString();
}

// The administration of 10,000 members, opened once for all benchmarks of the run.
DataModule* members()
{
    static DataModule data;
    // made is set before building, so the administration is built at most once per run.
    static bool made = false;
    if (!made) {
        made = true;
        const QString drive = folder().filePath(QStringLiteral("members"));
        // Writes 100 journal lines and kMembers members, so the register starts with 10,000 rows.
        QString error = generateAdministration(drive, 100, kMembers);
        if (error.isEmpty()) {
            data.SelectAdministration(drive, 0);
            error = data.OpenAllTables().error;
        }
        if (error.isEmpty())
            error = fillMembers(data);
        // The table is told about the rows changed by the direct UPDATE.
        if (error.isEmpty())
            data.ledentabel.rowsChangedExternally();
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return nullptr;
        }
    }
    return &data;
}

// Exports the register to leden.xlsx on the first call, so the import benchmark reads a workbook
// with every field filled. The path stays empty while no administration is available.
QString workbook()
{
    static QString made;
    if (made.isEmpty() && members()) {
        made = folder().filePath(QStringLiteral("leden.xlsx"));
        if (const Result written = MemberSheetExport::write(members()->ledentabel, made); !written)
            std::fprintf(stderr, "%s\n", qPrintable(written.error));
    }
    return made;
}

void import_xlsx(benchmark::State& state)
{
    DataModule* data = members();
    const QString file = workbook();
    if (!data || file.isEmpty()) {
        state.SkipWithError("geen ledenadministratie");
        return;
    }
    // The row count before importing, used afterwards to delete exactly the rows the import added.
    const int before = data->ledentabel.unfilteredCount();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        MemberSheet sheet;
        Result result = MemberWorkbook::read(file, 1, sheet);
        MemberSheetImport import(data->ledentabel, data->changes);
        if (result)
            result = import.importRows(sheet, {2, kMembers + 1});
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Every row must have been added as a new member, not merged into an existing one.
        if (!result || import.counts().added != kMembers) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        // OFFSET before - 1 selects the before-th row in rowid order, and every later row is
        // deleted. With before = 10,000 the 10,000 imported rows go. This runs after the timer has
        // been read, so it is untimed.
        Statement undo(data->Database1.handle(),
                       QStringLiteral("DELETE FROM leden WHERE rowid > (SELECT rowid FROM leden "
                                      "ORDER BY rowid LIMIT 1 OFFSET %1)")
                           .arg(before - 1));
        undo.run();
        // The table is told again, since the rows were removed outside it.
        data->ledentabel.rowsChangedExternally();
    }
}
BENCHMARK(import_xlsx)
    ->Arg(kMembers)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void export_xlsx(benchmark::State& state)
{
    DataModule* data = members();
    if (!data) {
        state.SkipWithError("geen ledenadministratie");
        return;
    }
    // The export writes to its own file, so the workbook that import_xlsx reads is never
    // overwritten.
    const QString file = folder().filePath(QStringLiteral("uit.xlsx"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const Result result = MemberSheetExport::write(data->ledentabel, file);
        // Only the write is timed; the folder and the administration are made before the loop.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!result) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
    }
}
BENCHMARK(export_xlsx)
    ->Arg(kMembers)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
