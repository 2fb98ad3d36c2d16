/*
 * Joins FONDIREX_BENCH_DATA with lines_<lines> to give each benchmark administration's drive.
 */
#include "benchmark_data.h"

#include <QDir>

namespace BenchmarkData {

QString drive(int lines)
{
    return QDir(qEnvironmentVariable("FONDIREX_BENCH_DATA"))
        .filePath(QStringLiteral("lines_%1").arg(lines));
}

} // namespace BenchmarkData
