// Backup and restore of the benchmark administrations (FONDIREX_BENCH_DATA, written by
// bench_generate). The restore's time includes its checks of the backup and the scratch file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/data/data_module.h"

namespace {

// Returns the administration file of the lines_<n> folder under FONDIREX_BENCH_DATA, for example
// lines_100000.
QString liveFile(int lines)
{
    const QString drive = QDir(qEnvironmentVariable("FONDIREX_BENCH_DATA"))
                              .filePath(QStringLiteral("lines_%1").arg(lines));
    return DataModule::administrationFile(drive, 0);
}

// Gives the seconds elapsed since start, as a fraction, measured on the steady clock.
double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void backup(benchmark::State& state)
{
    const QString live = liveFile(int(state.range(0)));
    QTemporaryDir target;
    // Missing benchmark data skips the run instead of timing a failed backup.
    if (!QFile::exists(live)) {
        state.SkipWithError("geen benchmarkgegevens");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Every iteration writes its backup into the same target folder.
        const Result made = AdministrationBackup::make(live, target.path());
        state.SetIterationTime(since(start));
        if (!made) {
            state.SkipWithError(qPrintable(made.error));
            return;
        }
    }
}

// Restores into a copy of the live file held in its own drive folder, so the generated benchmark
// data is never overwritten. The backup comes from a separate stick folder.
void restore(benchmark::State& state)
{
    QTemporaryDir work;
    const QString stick = work.filePath(QStringLiteral("stick"));
    const QString drive = work.filePath(QStringLiteral("drive"));
    const QString target = DataModule::administrationFile(drive, 0);
    QDir().mkpath(stick);
    // The target's folder has to exist before QFile::copy can place the copy there.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!AdministrationBackup::make(liveFile(int(state.range(0))), stick) ||
        !QFile::copy(liveFile(int(state.range(0))), target)) {
        state.SkipWithError("geen benchmarkgegevens");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Result restored =
            AdministrationRestore::restore(AdministrationBackup::fileIn(stick), target);
        // The time is recorded before the result is checked.
        state.SetIterationTime(since(start));
        if (!restored) {
            state.SkipWithError(qPrintable(restored.error));
            return;
        }
    }
}

} // namespace

BENCHMARK(backup)->Arg(100000)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(restore)->Arg(100000)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);
