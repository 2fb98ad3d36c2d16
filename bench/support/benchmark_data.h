#pragma once

#include <QString>

namespace BenchmarkData {
// The drive of the administration of `lines` journal lines that bench_generate wrote below
// FONDIREX_BENCH_DATA (lines_1000 ... lines_1000000).
QString drive(int lines);
} // namespace BenchmarkData
