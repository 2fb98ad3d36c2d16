/*
 * Writes a table to a new workbook with one sheet named "Leden". The headers go on row 0 in a bold
 * white-on-navy text format, and each row's non-empty texts go below in the plain text format. A
 * failed write stops the remaining rows, but the workbook is still closed. A failure from either
 * the writes or the close gives one Dutch message naming the file.
 */
#include "core/members/spreadsheet/xlsx_sheet_writer.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace {
constexpr lxw_color_t kNavy = 0x000080;
constexpr lxw_color_t kWhite = 0xFFFFFF;
constexpr double kColumnWidth = 16;
} // namespace

Result XlsxSheetWriter::write(const QString& fileName, const SheetTable& table)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(fileName).constData());
    if (!workbook)
        return Result::failure(QStringLiteral("Het bestand %1 kan niet gemaakt worden.")
                                   .arg(QFileInfo(fileName).fileName()));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Leden");
    lxw_format* text = workbook_add_format(workbook);
    // "@" is the text number format, so a cell keeps its content as typed instead of being read as
    // a number.
    format_set_num_format(text, "@");
    lxw_format* header = workbook_add_format(workbook);
    format_set_num_format(header, "@");
    format_set_bold(header);
    format_set_font_color(header, kWhite);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, kNavy);
    // Width and text format are set per column across the header width, so cells the program
    // leaves blank also take text when typed into later.
    worksheet_set_column(sheet, 0, lxw_col_t(table.headers.size() - 1), kColumnWidth, text);

    bool written = true;
    for (int column = 0; column < table.headers.size(); ++column)
        written = written && worksheet_write_string(sheet, 0, lxw_col_t(column),
                                                    table.headers[column].toUtf8().constData(),
                                                    header) == LXW_NO_ERROR;
    // Data rows start one below the header: table row 0 goes to sheet row 1.
    for (size_t row = 0; row < table.rows.size() && written; ++row)
        for (int column = 0; column < MemberSheet::KeptColumns; ++column) {
            const QString& value = table.rows[row][size_t(column)];
            // Empty values are skipped, so the cell stays blank rather than holding an empty
            // string.
            if (value.isEmpty())
                continue;
            written =
                written && worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column),
                                                  value.toUtf8().constData(), text) == LXW_NO_ERROR;
        }
    const lxw_error closed = workbook_close(workbook);
    if (!written || closed != LXW_NO_ERROR)
        return Result::failure(QStringLiteral("Het bestand %1 kan niet geschreven worden. Is de "
                                              "map schrijfbaar en is er ruimte op de schijf?")
                                   .arg(QFileInfo(fileName).fileName()));
    return Result::success();
}
