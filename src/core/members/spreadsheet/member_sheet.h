#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <map>

// One worksheet as the member exchange reads it: the texts of columns A to V (the member
// fields) and W (where an export puts the member number) of every used row, numbered from 1 as
// the spreadsheet numbers them. Columns beyond W are never kept. A row that could not be read
// keeps the reason instead of its cells, so a run stops there.
class MemberSheet
{
public:
    // The columns that can hold member fields, A to V.
    static constexpr int Columns = 22;
    // Column W: the member number an export writes after the member fields.
    static constexpr int NumberColumn = Columns;
    static constexpr int KeptColumns = Columns + 1;
    // Longer cells are refused: no spreadsheet program holds more in one cell.
    static constexpr int MaxCellLength = 32767;
    using Row = std::array<QString, KeptColumns>;

    // Stores a cell of column 0 (A) to 22 (W); other columns only count as used.
    void setCell(int row, int column, const QString& text);
    void markUsed(int row);
    void setRowError(int row, const QString& reason);

    // The row's cells, or nullptr when nothing of A to W was filled.
    const Row* row(int row) const;
    // Why the row could not be read; empty when it could.
    QString rowError(int row) const { return m_errors.value(row); }
    int lastUsedRow() const { return m_lastUsed; }
    int firstErrorRow() const;
    static QString tooLongReason(int column);

    // The workbook's file name, shown as the connection status.
    QString name;

private:
    std::map<int, Row> m_rows;
    QHash<int, QString> m_errors;
    int m_lastUsed = 0;
};
