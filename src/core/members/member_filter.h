#pragma once

#include "core/result.h"

#include <QStringList>

class Table;

// The filter of a row of member search boxes on the shared members table: each filled box
// keeps the members whose field contains its text, whatever the case of the letters; empty
// boxes place no condition. A text the store cannot use leaves the previous filter in force.
class MemberFilter
{
public:
    // `fields` and `values` side by side, as MemberFields lists the boxes.
    static Result apply(Table& members, const QStringList& fields, const QStringList& values);
    // Keeps exactly the members with these member numbers (none when the list is empty), so
    // a mailing reaches the members a collection run or the arrears chose.
    static Result applyNumbers(Table& members, const QList<int>& numbers);
    // Removes the filter, so other windows and the lists see the whole register.
    static void clear(Table& members);
    // Positions on the first member whose name sorts at or after `text` on the name index,
    // without filtering; the last member when none does.
    static Result findName(Table& members, const QString& text);
};
