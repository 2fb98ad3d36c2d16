#pragma once

#include "core/members/spreadsheet/sheet_table.h"
#include "core/result.h"

// Writes a sheet table as an OpenDocument spreadsheet: every cell a text cell, the headers
// white and bold on navy.
class OdsSheetWriter
{
public:
    static QByteArray bytes(const SheetTable& table);
    static Result write(const QString& fileName, const SheetTable& table);
};
