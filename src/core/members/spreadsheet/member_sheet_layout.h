#pragma once

#include "core/members/spreadsheet/member_sheet.h"

#include <QString>
#include <QStringList>

#include <array>

// The member sheet's 22 columns A to V: the header an export writes, the header an import
// recognises (without regard to case) and the member field behind it.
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

const std::array<Column, Columns>& columns();
QStringList exportHeaders();
QStringList fields();
// Finds each field's column among the header cells A1 to V1; when a header stands twice,
// the rightmost wins.
ColumnMap findColumns(const MemberSheet::Row& headers);
// The layout position of a member field ("KM4"), or -1.
int indexOfField(const QString& field);
} // namespace MemberSheetLayout
