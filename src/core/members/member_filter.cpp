#include "core/members/member_filter.h"

#include "core/ledger/ledger.h"
#include "core/store/table.h"

Result MemberFilter::apply(Table& members, const QStringList& fields, const QStringList& values)
{
    const QStringList operators(fields.size(), QStringLiteral("LIKE"));
    return BuildSearchFilter(members, int(fields.size()), fields, values, operators, true);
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
