// Feeds arbitrary bytes to the member exchange's CSV reader and its header mapping. The reader
// must survive anything and keep its promises (no cell longer than a spreadsheet cell, every
// row within the last used one); the mapping must point each field at the rightmost header
// that names it; and a sheet read without errors, written as CSV and read again, must give the
// same cells.
//
//   fuzz_member_sheet -dict=tests/fuzz/member_sheet.dict corpus/

#include "core/members/spreadsheet/csv_sheet_reader.h"
#include "core/members/spreadsheet/csv_sheet_writer.h"
#include "core/members/spreadsheet/member_sheet_layout.h"

#include <cstdio>
#include <cstdlib>

namespace {
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "member sheet: %s\n", what);
        std::abort();
    }
}

void checkMapping(const MemberSheet::Row& headers)
{
    const MemberSheetLayout::ColumnMap map = MemberSheetLayout::findColumns(headers);
    for (int field = 0; field < MemberSheetLayout::Columns; ++field) {
        const QLatin1String wanted(MemberSheetLayout::columns()[size_t(field)].importHeader);
        const int column = map[size_t(field)];
        check(column >= -1 && column < MemberSheet::Columns, "column outside A to V");
        if (column >= 0)
            check(headers[size_t(column)].compare(wanted, Qt::CaseInsensitive) == 0,
                  "mapped header does not match");
        for (int later = column + 1; later < MemberSheet::Columns; ++later)
            check(headers[size_t(later)].compare(wanted, Qt::CaseInsensitive) != 0,
                  "a header further right was passed over");
    }
}

MemberSheet::Row rowOf(const MemberSheet& sheet, int row)
{
    const MemberSheet::Row* cells = sheet.row(row);
    return cells ? *cells : MemberSheet::Row();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MemberSheet sheet = CsvSheetReader::read(input);
    const int last = sheet.lastUsedRow();
    check(last >= 0, "negative last row");
    for (int row = 1; row <= last + 1; ++row) {
        const MemberSheet::Row* cells = sheet.row(row);
        if (!cells)
            continue;
        check(row <= last, "a row below the last used one");
        for (const QString& cell : *cells)
            check(cell.size() <= MemberSheet::MaxCellLength, "cell longer than allowed");
    }
    checkMapping(rowOf(sheet, 1));

    if (sheet.firstErrorRow() != 0 || last == 0)
        return 0;
    SheetTable table;
    const MemberSheet::Row headers = rowOf(sheet, 1);
    table.headers = QStringList(headers.begin(), headers.end());
    for (int row = 2; row <= last; ++row)
        table.rows.push_back(rowOf(sheet, row));
    const MemberSheet again = CsvSheetReader::read(CsvSheetWriter::bytes(table));
    check(again.firstErrorRow() == 0, "written sheet reads with an error");
    for (int row = 1; row <= last; ++row)
        check(rowOf(again, row) == rowOf(sheet, row), "cells changed on the way round");
    return 0;
}
