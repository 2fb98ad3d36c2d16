#pragma once

#include <QtGlobal>

class Database;

// The stable member number (leden.LidNr). SQLite gives it when a member is added (see
// AdministrationExtensions); it is not a field of the shared member cursor, so no window can
// post it back changed or empty.
class MemberNumber
{
public:
    // The number of the member in row `rowId`; 0 when there is none (a read-only opening of a
    // file that has not been brought up to date).
    static int of(const Database& db, qint64 rowId);
    // The row of the member with this number; -1 when no member has it.
    static qint64 rowOf(const Database& db, int number);
    // The highest number ever given, deleted members included.
    static int highestGiven(const Database& db);
};
