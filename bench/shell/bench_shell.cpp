// Times the program as the user meets it: a whole process from its start until the main
// window finished its first show sequence (offscreen), `fondirex --check`, and the first
// open of an administration in a run, which reads every page of the file. The books are the
// administrations bench_generate wrote below FONDIREX_BENCH_DATA (lines_<n>/fondirex).
#include "benchmark_data.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {
// A program directory whose basedrive.dat points at the benchmark administration.
bool writeProgramDirectory(const QString& programDirectory, int lines)
{
    Settings settings(programDirectory);
    settings.location().DriveText = BenchmarkData::drive(lines);
    settings.location().DirectoryText = QStringLiteral("/fondirex");
    return bool(settings.writeLocation());
}

void runProgram(benchmark::State& state, const QStringList& arguments)
{
    const int lines = int(state.range(0));
    QTemporaryDir programDirectory;
    if (!writeProgramDirectory(programDirectory.path(), lines)) {
        state.SkipWithError("basedrive.dat kan niet worden geschreven");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONDIREX_CONFIG_DIR"), programDirectory.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(FONDIREX_PROGRAM), arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            state.SkipWithError("fondirex eindigde niet normaal");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void startup(benchmark::State& state)
{
    runProgram(state, {QStringLiteral("--quit-after-start")});
}

void check(benchmark::State& state)
{
    runProgram(state, {QStringLiteral("--check")});
}

// The main window's first open in a run, in the program's own process: the location and
// structure checks, PRAGMA quick_check over every page, the connection, the eight tables
// and the ledger check with the recomputed totals (open_and_check without the quick_check).
void open_with_quick_check(benchmark::State& state)
{
    const QString drive = BenchmarkData::drive(int(state.range(0)));
    for (auto _ : state) {
        DataModule::forgetCheckedFiles();
        const auto start = std::chrono::steady_clock::now();
        {
            DataModule data;
            data.SelectAdministration(drive, 0);
            if (const QString error = data.OpenAllTables().error; !error.isEmpty()) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            Ledger ledger(data);
            ledger.ComputeLedgerTotals();
            ledger.RecomputeAllTotals(false);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
}
} // namespace

BENCHMARK(startup)->Arg(100000)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(check)->Arg(100000)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(open_with_quick_check)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
