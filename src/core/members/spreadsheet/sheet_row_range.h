#pragma once

#include "core/result.h"

#include <QString>

// The rows an import or update reads: "Start Rij" to "Eind Rij", both whole numbers taken
// without their sign; the start is at least 2 (row 1 holds the headers), the end at least the
// start.
struct SheetRowRange
{
    static constexpr int FirstDataRow = 2;
    int start = FirstDataRow;
    int end = FirstDataRow;

    static Result read(const QString& startText, const QString& endText, SheetRowRange& range);
};
