#pragma once

#include <QString>
#include <QStringList>

namespace benchmark {
class State;
}

// A part of a benchmark that runs in a child process of the benchmark program, so that its
// peak memory is its own. The program started with a child's option runs that child instead
// of the benchmarks (the shared main() sees to that); the child prints the seconds its work
// took and its peak memory, which the parent reads back.
namespace ChildProcess {

using Run = int (*)(const QStringList& arguments);

// Makes `run` the child started with `option`; as a namespace-scope object of the benchmark.
struct Registration
{
    Registration(const char* option, Run run);
};

// The child registered for argv[1], or nullptr: then the program runs its benchmarks.
Run find(int argc, char** argv);

// What a child printed with report(), or the error it ended with.
struct Measurement
{
    double seconds = 0;
    double peakMegabytes = 0;
    QString error;
};
// Runs this program as the child `option` with `arguments` and waits for it.
Measurement run(const char* option, const QStringList& arguments);
// Every iteration of `state` is one run of the child: its seconds are the iteration's time,
// its peak memory the counter peak_mb.
void measure(benchmark::State& state, const char* option, const QStringList& arguments);
// The child's last word: `seconds` and its peak memory, on standard output.
void report(double seconds);

} // namespace ChildProcess
