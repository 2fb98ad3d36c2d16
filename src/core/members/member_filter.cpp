/*
 * Sets and clears the filter on the shared members table. apply builds one case-insensitive LIKE
 * condition per box through BuildSearchFilter, and applyNumbers limits the table to a list of
 * member numbers through one bound parameter. findName only moves the cursor and filters nothing.
 * Failures come back as a Result that carries the table's last error.
 */
#include "core/members/member_filter.h"

#include "core/ledger/ledger.h"
#include "core/store/table.h"

Result MemberFilter::apply(Table& members, const QStringList& fields, const QStringList& values)
{
    // Every box gets the same LIKE operator, so fields, values and operators line up position by
    // position.
    const QStringList operators(fields.size(), QStringLiteral("LIKE"));
    return BuildSearchFilter(members, int(fields.size()), fields, values, operators, true);
}

Result MemberFilter::applyNumbers(Table& members, const QList<int>& numbers)
{
    QStringList list;
    for (int number : numbers)
        list << QString::number(number);
    // One bound JSON list, however many members: the number of parameters stays one.
    const QString array = QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
    // json_each turns the bound text into rows: numbers 3 and 17 bind "[3,17]", and an empty list
    // binds "[]", which yields no rows, so no member passes.
    if (!members.setProgramFilter(QStringLiteral("LidNr IN (SELECT value FROM json_each(?))"),
                                  {array}) ||
        !members.setFiltered(true))
        return Result::failure(members.lastError());
    return Result::success();
}

void MemberFilter::clear(Table& members)
{
    members.setFilter(QString());
    members.setFiltered(false);
}

Result MemberFilter::findName(Table& members, const QString& text)
{
    if (!members.findNearestText(text))
        return Result::failure(members.lastError());
    return Result::success();
}
