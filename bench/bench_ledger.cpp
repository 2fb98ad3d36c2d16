// Benchmarks of the books engine. FONDIREX_BENCH_DATA names a folder holding the
// administrations written by bench_generate, one drive folder per size: lines_1000 ... .
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

#include "benchmark_data.h"
#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

// Converts the timer's nanoseconds to seconds, the unit SetIterationTime expects.
double seconds(QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// The number of postings made by both the ledger run and the raw SQLite run, so their times can be
// compared.
constexpr int kPostings = 2000;

// The ledger's way: cursor routines with their own nested transactions.
double postWithLedger(const QString& drive)
{
    DataModule data;
    data.SelectAdministration(drive, 0);
    data.OpenAllTables();
    Ledger ledger(data);
    QElapsedTimer timer;
    timer.start();
    // Each posting gets its own transaction and commit, 2,000 commits in all. The accounts cycle
    // as 701 + i % 5 and 101 + i % 3; for example, i = 7 posts from 703 to 102.
    for (int i = 0; i < kPostings; ++i) {
        Transaction transaction(data.Database1);
        ledger.PostJournalEntry(701 + i % 5, 101 + i % 3, "contributie", QDate(2024, 1, 1), 12.5);
        ledger.RecomputeTotals({100, 700}, false);
        transaction.commit();
    }
    return seconds(timer);
}

// The same statements straight on SQLite, prepared once, with the same durability settings.
double postWithRawSqlite(const QString& drive)
{
    sqlite3* db = nullptr;
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE fails on a missing file, so the
    // administration must already exist; posting_vs_raw_sqlite creates it first.
    sqlite3_open_v2(DataModule::administrationFile(drive, 0).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    double elapsed = 0;
    {
        Statement read(db, "SELECT saldo FROM rekeningen WHERE Nummer = ?");
        Statement write(db, "UPDATE rekeningen SET saldo = ? WHERE Nummer = ?");
        Statement count(db, "SELECT COUNT(*) FROM journaal");
        Statement insert(db, "INSERT INTO journaal (JrNr, Datum, Omschrijving, Vanrekening, "
                             "Naarrekening, Bedrag) VALUES (?, ?, ?, ?, ?, ?)");
        const auto balanceOf = [&](int account) {
            read.reset();
            read.bind(1, double(account));
            // A missing account row reads as a balance of 0.0. The reset after reading ends the
            // statement before the next bind.
            const double saldo = read.step() ? read.columnDouble(0) : 0.0;
            read.reset();
            return saldo;
        };
        const auto setBalance = [&](int account, double saldo) {
            write.reset();
            write.bindAll({saldo, double(account)});
            write.run();
        };
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPostings; ++i) {
            const int from = 701 + i % 5;
            const int to = 101 + i % 3;
            // BEGIN IMMEDIATE takes the write lock at the start of the posting instead of at its
            // first write.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            setBalance(from, balanceOf(from) - 12.5);
            setBalance(to, balanceOf(to) + 12.5);
            count.reset();
            count.step();
            // The new JrNr is the line count plus one; on an empty journal the first posting gets
            // 1.
            const qint64 lines = count.columnInt64(0);
            count.reset();
            insert.reset();
            insert.bindAll(
                {double(lines + 1), "2024-01-01", "contributie", double(from), double(to), 12.5});
            insert.run();
            // Totals 100 and 700 are rebuilt as sums of their group members, inside the same
            // transaction, after both balances have changed; this mirrors RecomputeTotals in the
            // ledger run.
            for (int total : {100, 700}) {
                double sum = 0;
                for (int member : ChartOfAccounts::groupOf(total, false))
                    sum += balanceOf(member);
                setBalance(total, sum);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // The open and the statement preparation fall outside the timer, just as the open does in
        // postWithLedger.
        elapsed = seconds(timer);
    }
    sqlite3_close(db);
    return elapsed;
}

void posting_vs_raw_sqlite(benchmark::State& state)
{
    double ledgerTime = 0;
    double rawTime = 0;
    for (auto _ : state) {
        QTemporaryDir a;
        QTemporaryDir b;
        // Each folder gets a new administration from OpenAllTables, and its DataModule is
        // destroyed before the timed runs open the same file.
        for (const QString& drive : {a.path(), b.path()}) {
            DataModule data;
            data.SelectAdministration(drive, 0);
            data.OpenAllTables();
        }
        ledgerTime = postWithLedger(a.path());
        rawTime = postWithRawSqlite(b.path());
        state.SetIterationTime(ledgerTime);
    }
    // The counters come from the last iteration; a ratio of 2.0 means the ledger took twice as
    // long as raw SQLite.
    state.counters["ratio"] = ledgerTime / rawTime;
    state.counters["raw_ms"] = rawTime * 1000;
}

void runJournalFilter(benchmark::State& state, bool indexed)
{
    DataModule data;
    data.SelectAdministration(BenchmarkData::drive(int(state.range(0))), 0);
    if (!data.OpenAllTables().error.isEmpty()) {
        state.SkipWithError("geen benchmarkgegevens");
        return;
    }
    // The scan variant differs only here, by passing an empty index for Omschrijving; the searches
    // are the same.
    if (!indexed)
        data.journaaltabel.setTextIndex(QStringLiteral("Omschrijving"), QString());
    const QStringList fields{"JrNr", "JrNr", "Omschrijving", "Vanrekening", "Naarrekening"};
    const QStringList ops{">=", "<=", "LIKE", "=", "="};
    const QStringList words{"huur", "contributie", "koffie"};
    int n = 0;
    int count = 0;
    for (auto _ : state) {
        // Only the description gets a value, and the word rotates through huur, contributie and
        // koffie on successive iterations.
        BuildSearchFilter(data.journaaltabel, 5, fields, {"", "", words[n++ % 3], "", ""}, ops,
                          true);
        count = data.journaaltabel.recordCount();
        benchmark::DoNotOptimize(count);
    }
    // The records counter holds the count from the last search.
    state.counters["records"] = count;
}

void journal_filter(benchmark::State& state)
{
    runJournalFilter(state, true);
}

// The same searches scanning every line, as before the descriptions had a search index.
void journal_filter_scan(benchmark::State& state)
{
    runJournalFilter(state, false);
}

void open_and_check(benchmark::State& state)
{
    const QString drive = BenchmarkData::drive(int(state.range(0)));
    for (auto _ : state) {
        // The clock starts before the DataModule is constructed and is read inside the scope, so
        // opening counts but the close in the destructor does not.
        auto start = std::chrono::steady_clock::now();
        {
            DataModule data;
            data.SelectAdministration(drive, 0);
            if (!data.OpenAllTables().error.isEmpty()) {
                state.SkipWithError("geen benchmarkgegevens");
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

// Each repetition runs a single round, so every reported time is one full run of 2,000 postings.
BENCHMARK(posting_vs_raw_sqlite)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(journal_filter)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
// The scan is measured only on the largest administration, to compare with journal_filter at
// 1,000,000 lines.
BENCHMARK(journal_filter_scan)->Arg(1000000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(open_and_check)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
