#pragma once

#include "core/members/spreadsheet/sheet_table.h"
#include "core/result.h"

// Writes a sheet table as a new Excel workbook: the headers white and bold on navy, every
// column in the text format so a spreadsheet program keeps "0612" as it is.
class XlsxSheetWriter
{
public:
    static Result write(const QString& fileName, const SheetTable& table);
};
