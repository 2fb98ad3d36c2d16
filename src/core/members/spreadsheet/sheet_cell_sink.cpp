/*
 * Receives orcus cell events for one worksheet and turns each kind of value into text, stored in a
 * MemberSheet under 1-based row numbers. Strings are decoded from UTF-8, and shared strings are
 * looked up first. Numbers are formatted with a decimal comma, booleans become WAAR or ONWAAR, and
 * dates become dd-MM-yyyy. put is the one store step, guarded by the target and the sheet size.
 * putText adds column, length and encoding checks that mark the row in error instead of storing
 * the cell.
 */
#include "core/members/spreadsheet/sheet_cell_sink.h"

#include "core/members/spreadsheet/member_sheet.h"
#include "core/members/spreadsheet/sheet_shared_strings.h"

#include <QDate>
#include <QStringDecoder>

#include <cmath>

using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

SheetCellSink::SheetCellSink(MemberSheet* target, const SheetSharedStrings& strings)
    : m_target(target), m_strings(strings)
{
}

QString SheetCellSink::numberText(double value)
{
    // Whole numbers below 1e15 print without decimals: 42.0 gives "42". Other values use 15
    // significant digits with a comma: 3.5 gives "3,5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

void SheetCellSink::put(row_t row, col_t col, const QString& text)
{
    // orcus counts rows from 0 and the MemberSheet counts from 1, hence row + 1. Without a target,
    // or beyond the sheet size, the cell is dropped.
    if (m_target && row >= 0 && row < get_sheet_size().rows)
        m_target->setCell(row + 1, col, text);
}

void SheetCellSink::putText(row_t row, col_t col, std::string_view s)
{
    if (!m_target || s.empty())
        return;
    if (col >= MemberSheet::KeptColumns) {
        m_target->markUsed(row + 1); // columns beyond W are never read
        return;
    }
    // UTF-8 takes at most 4 bytes per character, so more bytes than 4 × MaxCellLength must be too
    // long. Shorter byte strings are not checked here.
    if (s.size() > size_t(MemberSheet::MaxCellLength) * 4) {
        m_target->setRowError(row + 1, MemberSheet::tooLongReason(col));
        return;
    }
    // A leading byte-order mark is kept as a character rather than skipped.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(QByteArrayView(s.data(), qsizetype(s.size())));
    if (utf8.hasError()) {
        m_target->setRowError(row + 1, QStringLiteral("de tekst in kolom %1 is geen leesbare "
                                                      "tekst")
                                           .arg(QChar(u'A' + col)));
        return;
    }
    put(row, col, text);
}

void SheetCellSink::set_auto(row_t row, col_t col, std::string_view s)
{
    putText(row, col, s);
}

void SheetCellSink::set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t sindex)
{
    putText(row, col, m_strings.at(sindex));
}

void SheetCellSink::set_value(row_t row, col_t col, double value)
{
    put(row, col, numberText(value));
}

void SheetCellSink::set_bool(row_t row, col_t col, bool value)
{
    put(row, col, value ? QStringLiteral("WAAR") : QStringLiteral("ONWAAR"));
}

void SheetCellSink::set_date_time(row_t row, col_t col, int year, int month, int day, int, int,
                                  double)
{
    // The time parts are ignored, and a date that does not exist gives an empty cell.
    const QDate date(year, month, day);
    put(row, col, date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void SheetCellSink::fill_down_cells(row_t src_row, col_t src_col, row_t range_size)
{
    if (!m_target || src_col >= MemberSheet::KeptColumns)
        return;
    // Copies the text already stored in the source cell down the next range_size rows. If the
    // source row was never stored, nothing is filled.
    const MemberSheet::Row* source = m_target->row(src_row + 1);
    if (!source)
        return;
    const QString text = (*source)[size_t(src_col)];
    for (row_t offset = 1; offset <= range_size && src_row + offset < get_sheet_size().rows;
         ++offset)
        put(src_row + offset, src_col, text);
}

orcus::spreadsheet::range_size_t SheetCellSink::get_sheet_size() const
{
    // 1048576 rows by 16384 columns. put uses the row count as its upper bound.
    return {1048576, 16384};
}
