/*
 * Holds the fixed layout of the member sheet in one static table and answers questions about it:
 * the headers an export writes, the member field names, which sheet column holds each field, and
 * where the member number stands. All header and field comparisons ignore case. findColumns scans
 * only the first Columns header cells, while numberColumn scans the first KeptColumns cells,
 * because an export writes the number header after all the field headers.
 */
#include "core/members/spreadsheet/member_sheet_layout.h"

namespace MemberSheetLayout {

const std::array<Column, Columns>& columns()
{
    // Built once on first call and shared by every caller. Its order is the column order A to V
    // and the index used by ColumnMap and indexOfField. For example, an export writes "Opmerk1",
    // an import accepts "opmerk1" in any case, and the value lands in field "KM1".
    static const std::array<Column, Columns> list{{
        {"Naam", "Naam", "Naam"},
        {"Voornaam", "Voornaam", "Voornaam"},
        {"Straat", "Straat", "Straat"},
        {"Pcode", "Pcode", "Pcode"},
        {"Plaats", "Plaats", "Plaats"},
        {"Email", "Email", "Email"},
        {"BankGiro", "Bankgiro", "BankGiro"},
        {"GebDatum", "Gebdatum", "GebDatum"},
        {"Telefoon1", "telefoon1", "Telefoon1"},
        {"Telefoon2", "telefoon2", "Telefoon2"},
        {"SoortLid", "soortlid", "SoortLid"},
        {"Contributie", "contributie", "Contributie"},
        {"Opmerk1", "opmerk1", "KM1"},
        {"Opmerk2", "opmerk2", "KM2"},
        {"Opmerk3", "opmerk3", "KM3"},
        {"Kenmerk1", "kenmerk1", "KM4"},
        {"Kenmerk2", "kenmerk2", "KM5"},
        {"Kenmerk3", "kenmerk3", "KM6"},
        {"Kenmerk4", "kenmerk4", "KM7"},
        {"Kenmerk5", "kenmerk5", "KM8"},
        {"Kenmerk6", "kenmerk6", "KM9"},
        {"Kenmerk7", "kenmerk7", "KM10"},
    }};
    return list;
}

QStringList exportHeaders()
{
    QStringList headers;
    for (const Column& column : columns())
        headers << QString::fromLatin1(column.exportHeader);
    headers << QString::fromLatin1(NumberHeader);
    return headers;
}

QStringList fields()
{
    QStringList names;
    for (const Column& column : columns())
        names << QString::fromLatin1(column.field);
    return names;
}

ColumnMap findColumns(const MemberSheet::Row& headers)
{
    ColumnMap map;
    // A field keeps -1 when no header cell matches it.
    map.fill(-1);
    for (int field = 0; field < Columns; ++field) {
        const QLatin1String wanted(columns()[size_t(field)].importHeader);
        // The inner loop has no break, so a later match overwrites an earlier one. With "Naam" in
        // both A and D, map[0] ends as 3.
        for (int column = 0; column < Columns; ++column)
            if (headers[size_t(column)].compare(wanted, Qt::CaseInsensitive) == 0)
                map[size_t(field)] = column; // further right overrides
    }
    return map;
}

int indexOfField(const QString& field)
{
    // For example, "km4" matches "KM4" and returns 15. "LidNr" is not in the table, so it gets -1.
    for (int i = 0; i < Columns; ++i)
        if (field.compare(QLatin1String(columns()[size_t(i)].field), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int numberColumn(const MemberSheet::Row& headers)
{
    int found = -1;
    // Like findColumns, this scan keeps the last match, so the rightmost "LidNr" header wins.
    for (int column = 0; column < MemberSheet::KeptColumns; ++column)
        if (headers[size_t(column)].compare(QLatin1String(NumberHeader), Qt::CaseInsensitive) == 0)
            found = column;
    return found;
}

} // namespace MemberSheetLayout
