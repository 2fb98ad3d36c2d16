#pragma once

#include "core/members/spreadsheet/member_sheet.h"

#include <QByteArray>

// Reads a CSV file as a worksheet that keeps every cell as the text it is: "0612" stays
// "0612", where a spreadsheet library would make it the number 612. The separator is ";" or
// ",", whichever the first row holds more of; the text is UTF-8 (with or without a byte order
// mark), else Windows-1252. Cells may be quoted with double quotes, with "" for a quote and
// line breaks inside. A row that cannot be decoded, holds a cell longer than a spreadsheet
// cell or ends inside quotes keeps the reason as its row error.
class CsvSheetReader
{
public:
    static MemberSheet read(const QByteArray& bytes);
    // The separator the first row asks for.
    static char separatorOf(const QByteArray& bytes);
};
