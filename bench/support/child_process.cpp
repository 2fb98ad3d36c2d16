/*
 * Starts this same executable again with a registered option as argv[1] and turns what that child
 * prints into a Measurement. A registry of Run functions, keyed by option, is filled by
 * namespace-scope Registration objects, and main() consults it through find().
 */
#include "child_process.h"

#include "peak_memory.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace ChildProcess {

namespace {
QHash<QByteArray, Run>& children()
{
    // A function-local static, so Registrations in other files' static initializers find it
    // constructed whatever their order.
    static QHash<QByteArray, Run> registered;
    return registered;
}
} // namespace

Registration::Registration(const char* option, Run run)
{
    children().insert(QByteArray(option), run);
}

Run find(int argc, char** argv)
{
    // With no argument or an unregistered option this is a null Run, and main() runs the
    // benchmarks instead.
    return argc > 1 ? children().value(QByteArray(argv[1])) : nullptr;
}

Measurement run(const char* option, const QStringList& arguments)
{
    Measurement measured;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(option)} + arguments);
    // Waits at most ten minutes. On a timeout or a nonzero exit, standard error becomes the
    // message, or else a fallback naming the option.
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        measured.error = QString::fromLocal8Bit(child.readAllStandardError());
        if (measured.error.isEmpty())
            measured.error = QStringLiteral("%1 is niet goed geëindigd").arg(option);
        return measured;
    }
    // report() prints e.g. "1.234567 512.0": field 0 is seconds, field 1 peak MB; a missing field
    // reads as 0.
    const QList<QByteArray> printed = child.readAllStandardOutput().trimmed().split(' ');
    measured.seconds = printed.value(0).toDouble();
    measured.peakMegabytes = printed.value(1).toDouble();
    return measured;
}

void measure(benchmark::State& state, const char* option, const QStringList& arguments)
{
    for (auto _ : state) {
        const Measurement measured = run(option, arguments);
        if (!measured.error.isEmpty()) {
            state.SkipWithError(qPrintable(measured.error));
            return;
        }
        state.SetIterationTime(measured.seconds);
        state.counters["peak_mb"] = measured.peakMegabytes;
    }
}

void report(double seconds)
{
    std::printf("%.6f %.1f\n", seconds, peakMegabytes());
}

} // namespace ChildProcess
