#pragma once

#include "core/members/spreadsheet/member_sheet.h"

#include <QString>
#include <QStringList>

#include <array>

// The member sheet's 22 columns A to V: the header an export writes, the header an import
// recognises (without regard to case) and the member field behind it. An export adds the
// member number in column W; an import of new members never reads it (the register gives
// numbers), an update may find its members by it.
namespace MemberSheetLayout {
struct Column
{
    const char* exportHeader;
    const char* importHeader;
    const char* field;
};
constexpr int Columns = MemberSheet::Columns;
// For each member field of the layout, the sheet column (0 = A) that holds it, or -1.
using ColumnMap = std::array<int, Columns>;

// The header of the member number column, and the match field an update names for it.
inline constexpr const char* NumberHeader = "LidNr";

const std::array<Column, Columns>& columns();
// The 22 headers of the member fields and "LidNr".
QStringList exportHeaders();
QStringList fields();
// Finds each field's column among the header cells A1 to V1; when a header stands twice,
// the rightmost wins.
ColumnMap findColumns(const MemberSheet::Row& headers);
// The layout position of a member field ("KM4"), or -1.
int indexOfField(const QString& field);
// The column (0 = A) among A1 to W1 headed "LidNr", the rightmost when there are more; -1
// when none is.
int numberColumn(const MemberSheet::Row& headers);
} // namespace MemberSheetLayout
