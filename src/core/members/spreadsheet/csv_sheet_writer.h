#pragma once

#include "core/members/spreadsheet/sheet_table.h"
#include "core/result.h"

// Writes a sheet table as CSV the way Dutch spreadsheet programs open it directly: ";"
// between the cells, UTF-8 with a byte order mark, quotes where a cell needs them.
class CsvSheetWriter
{
public:
    static QByteArray bytes(const SheetTable& table);
    static Result write(const QString& fileName, const SheetTable& table);
};
