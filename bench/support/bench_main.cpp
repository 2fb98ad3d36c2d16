// The main() of every benchmark program: a Qt application of the kind the program was linked
// for, then either the child process the arguments ask for or the registered benchmarks.
#include "child_process.h"

#include <benchmark/benchmark.h>

#if FONDIREX_BENCH_APPLICATION == 2
#include <QApplication>
using Application = QApplication;
// Fonts and the PDF writer need the GUI application, not its windows: a child measured for
// its memory carries no more than that.
using ChildApplication = QGuiApplication;
#elif FONDIREX_BENCH_APPLICATION == 1
#include <QGuiApplication>
using Application = QGuiApplication;
using ChildApplication = QGuiApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
using ChildApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // Benchmarks measure the work, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const ChildProcess::Run child = ChildProcess::find(argc, argv)) {
        ChildApplication app(argc, argv);
        QStringList arguments = QCoreApplication::arguments();
        arguments.remove(0, 2);
        return child(arguments);
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
