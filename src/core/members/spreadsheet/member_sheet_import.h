#pragma once

#include "core/members/spreadsheet/member_sheet.h"
#include "core/members/spreadsheet/sheet_row_range.h"
#include "core/result.h"

#include <QList>

#include <functional>

class ChangeTracker;
class Table;

// Brings the rows of a worksheet into the member register. The import adds every row with a
// name as a new member; the update changes the member whose name and match field equal the
// row's, and adds rows whose name is not found. An update on the member number instead
// changes the member with the row's number, whatever its name now is, and adds nothing: a row
// whose number is empty or unknown is counted among the unmatched rows. Columns are found by
// their headers in row 1; new members get their number from the register, never the sheet.
// A run is one transaction: when a row cannot be read, or the run is stopped, nothing of it
// stays. Afterwards the register stands on its first member.
class MemberSheetImport
{
public:
    struct Counts
    {
        int updated = 0;
        int added = 0;
        // Sheet rows an update on the member number could not place.
        QList<int> unmatchedRows;
    };
    // Told every few rows; returning false stops the run.
    using Progress = std::function<bool(const Counts& counts, int done, int total)>;

    MemberSheetImport(Table& members, ChangeTracker& changes)
        : m_members(members), m_changes(changes)
    {
    }

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Rows from the start to the end row of the range that the run reads.
    static int rowsToRead(const MemberSheet& sheet, const SheetRowRange& rows);

    Result importRows(const MemberSheet& sheet, const SheetRowRange& rows);
    // `matchField` is one of "KM1" ... "KM10", or "LidNr" for the member number.
    Result updateRows(const MemberSheet& sheet, const SheetRowRange& rows,
                      const QString& matchField);
    Counts counts() const { return m_counts; }
    // What the treasurer hears of the rows an update on the member number skipped; empty when
    // every row found its member.
    static QString unmatchedMessage(const Counts& counts);

private:
    Result run(const MemberSheet& sheet, const SheetRowRange& rows, const QString& matchField);
    Result runRows(const MemberSheet& sheet, const SheetRowRange& rows, const QString& matchField);
    static bool matchesOnNumber(const QString& matchField);

    Table& m_members;
    ChangeTracker& m_changes;
    Progress m_progress;
    Counts m_counts;
};
