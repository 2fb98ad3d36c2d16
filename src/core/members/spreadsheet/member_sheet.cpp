/*
 * Holds the kept cells of a read worksheet in a map keyed by row number, error reasons in a hash,
 * and the highest used row. setCell, markUsed and setRowError all raise the last used row. A row
 * that held only ignored columns, or only an error, therefore still counts as used.
 */
#include "core/members/spreadsheet/member_sheet.h"

#include <algorithm>

void MemberSheet::setCell(int row, int column, const QString& text)
{
    if (row < 1 || column < 0)
        return;
    if (text.isEmpty())
        return;
    markUsed(row);
    if (column >= KeptColumns)
        return;
    // A cell longer than 32767 characters becomes the row's error and is not stored.
    if (text.size() > MaxCellLength) {
        setRowError(row, tooLongReason(column));
        return;
    }
    m_rows[row][size_t(column)] = text;
}

void MemberSheet::markUsed(int row)
{
    m_lastUsed = std::max(m_lastUsed, row);
}

void MemberSheet::setRowError(int row, const QString& reason)
{
    markUsed(row);
    // Only the first reason given for a row is kept; later reasons for the same row are dropped.
    if (!m_errors.contains(row))
        m_errors.insert(row, reason);
}

const MemberSheet::Row* MemberSheet::row(int row) const
{
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? nullptr : &found->second;
}

int MemberSheet::firstErrorRow() const
{
    // The hash has no order, so every key is checked. The result is 0 when no row has an error,
    // since rows start at 1.
    int first = 0;
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
        if (first == 0 || it.key() < first)
            first = it.key();
    return first;
}

QString MemberSheet::tooLongReason(int column)
{
    return QStringLiteral("de cel in kolom %1 is langer dan %2 tekens")
        .arg(QChar(u'A' + column))
        .arg(MaxCellLength);
}
