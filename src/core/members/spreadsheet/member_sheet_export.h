#pragma once

#include "core/members/spreadsheet/sheet_table.h"
#include "core/result.h"

class Table;

// Writes the members the register's filter leaves, in name order, to a new workbook with the
// 22 columns of the member sheet and the member number: .ods or .csv when the name ends so, .xlsx
// otherwise. The file is written beside its place and put there whole, readable by its owner only;
// a file of that name is replaced. Afterwards the register stands on its first member.
class MemberSheetExport
{
public:
    // The table as it would be written.
    static Result collect(Table& members, SheetTable& table);
    // `written`, when given, gets the number of members in the file.
    static Result write(Table& members, const QString& fileName, int* written = nullptr);
};
