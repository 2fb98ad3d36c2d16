/*
 * Parses the start and end row texts and refuses either one that is not a whole number, with a
 * Dutch message naming its box. Both rows are then clamped into the allowed range.
 */
#include "core/members/spreadsheet/sheet_row_range.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool readRow(const QString& text, qint64& row)
{
    bool ok = false;
    // Surrounding spaces are ignored and a minus sign is dropped, so " -5 " reads as row 5.
    row = std::llabs(text.trimmed().toLongLong(&ok));
    return ok;
}

QString notANumber(const QString& text, const char* box)
{
    return QStringLiteral("\"%1\" bij %2 is geen geheel getal. Vul een rijnummer in.")
        .arg(text, QLatin1String(box));
}
} // namespace

Result SheetRowRange::read(const QString& startText, const QString& endText, SheetRowRange& range)
{
    qint64 start = 0;
    qint64 end = 0;
    if (!readRow(startText, start))
        return Result::failure(notANumber(startText, "Start Rij"));
    if (!readRow(endText, end))
        return Result::failure(notANumber(endText, "Eind Rij"));
    // No sheet has more than a million rows; larger numbers only mean "to the end".
    constexpr qint64 largest = 1 << 30;
    range.start = int(std::clamp<qint64>(start, FirstDataRow, largest));
    // The end is clamped against the already clamped start: texts "0" and "1" give start 2 and end
    // 2.
    range.end = int(std::clamp<qint64>(end, range.start, largest));
    return Result::success();
}
