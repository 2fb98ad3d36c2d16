#pragma once

#include "core/members/spreadsheet/member_sheet.h"
#include "core/result.h"

#include <QString>

// The workbook files the member exchange reads: .xlsx and .ods through the spreadsheet
// library, .csv through our own reader so every cell stays text.
class MemberWorkbook
{
public:
    // The file dialog's filters, in Dutch.
    static QString openFilter();
    static QString saveFilter();
    // Reads worksheet `sheetNumber` (1 is the leftmost) of `fileName` into `sheet`.
    static Result read(const QString& fileName, int sheetNumber, MemberSheet& sheet);
};
