/*
 * Looks up member numbers and row ids in leden, and the highest given number in instellingen. Each
 * lookup is a one-row prepared query that yields 0 or -1, not an error, when the statement is
 * invalid or finds no row.
 */
#include "core/members/member_number.h"

#include "core/store/database.h"
#include "core/store/statement.h"

int MemberNumber::of(const Database& db, qint64 rowId)
{
    Statement st(db.handle(), QStringLiteral("SELECT LidNr FROM leden WHERE rowid = ?"));
    st.bind(1, rowId);
    return st.isValid() && st.step() ? int(st.columnInt64(0)) : 0;
}

qint64 MemberNumber::rowOf(const Database& db, int number)
{
    Statement st(db.handle(), QStringLiteral("SELECT rowid FROM leden WHERE LidNr = ?"));
    st.bind(1, number);
    return st.isValid() && st.step() ? st.columnInt64(0) : -1;
}

int MemberNumber::highestGiven(const Database& db)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT CAST(waarde AS INTEGER) FROM instellingen WHERE sleutel = "
                                "'LidNrHoogste'"));
    // The stored setting is cast to an integer in SQL; when the setting row is missing, the result
    // is 0.
    return st.isValid() && st.step() ? int(st.columnInt64(0)) : 0;
}
