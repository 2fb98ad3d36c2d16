#pragma once

#include "core/members/spreadsheet/member_sheet.h"

#include <QStringList>

#include <vector>

// What an export writes: one header row and the rows below it, 22 texts each.
struct SheetTable
{
    QStringList headers;
    std::vector<MemberSheet::Row> rows;
};
