/*
 * Holds the two placeholder tables and builds the value function a merge uses. Member fields are
 * read from the table's current row, while the six collection codes come from MergeExtras, keyed
 * by the member number looked up in the register. mergeInto then lets MergeTemplate find the codes
 * in the document and fill them in.
 */
#include "core/mail/member_merge.h"

#include "core/mail/merge_template.h"
#include "core/members/member_number.h"
#include "core/store/table.h"

namespace {
// The codes and field names are plain ASCII literals, so Latin-1 conversion keeps them unchanged.
MemberMerge::Placeholder entry(const char* code, const char* field)
{
    return {QString::fromLatin1(code), QString::fromLatin1(field)};
}
} // namespace

namespace MemberMerge {

const QList<Placeholder>& placeholders()
{
    // Built on the first call; every call returns this same list, and merge_template.cpp reads it
    // to build its code lookup.
    static const QList<Placeholder> list{
        entry("<naam>", "Naam"),
        entry("<voornaam>", "Voornaam"),
        entry("<straat>", "Straat"),
        entry("<pcode>", "Pcode"),
        entry("<plaats>", "Plaats"),
        entry("<email>", "Email"),
        entry("<gebdat>", "GebDatum"),
        entry("<opmerk1>", "KM1"),
        entry("<opmerk2>", "KM2"),
        entry("<opmerk3>", "KM3"),
        entry("<kenmerk1>", "KM4"),
        entry("<kenmerk2>", "KM5"),
        entry("<kenmerk3>", "KM6"),
        entry("<kenmerk4>", "KM7"),
        entry("<kenmerk5>", "KM8"),
        entry("<kenmerk6>", "KM9"),
        entry("<kenmerk7>", "KM10"),
        entry("<soortlid>", "SoortLid"),
        entry("<telefoon1>", "Telefoon1"),
        entry("<telefoon2>", "Telefoon2"),
        entry("<contributie>", "Contributie"),
        entry("<bank>", "BankGiro"),
    };
    return list;
}

const QList<Placeholder>& collectionPlaceholders()
{
    static const QList<Placeholder> list{
        entry("<lidnr>", "LidNr"),
        entry("<incassobedrag>", "Incassobedrag"),
        entry("<incassodatum>", "Incassodatum"),
        entry("<machtigingskenmerk>", "Machtigingskenmerk"),
        entry("<incassant>", "Incassant"),
        entry("<achterstand>", "Achterstand"),
    };
    return list;
}

QString extraText(const MergeExtras& extras, int memberNumber, const QString& field)
{
    // LidNr needs no extras: a member number of 0 or less, as when there is no current member,
    // gives empty text rather than "0".
    if (field == QLatin1String("LidNr"))
        return memberNumber > 0 ? QString::number(memberNumber) : QString();
    // The creditor id is the same for every member, so it is answered before the per-member
    // lookup.
    if (field == QLatin1String("Incassant"))
        return extras.creditorId;
    // A member missing from extras.members gets empty text for the four per-member codes.
    const auto found = extras.members.constFind(memberNumber);
    if (found == extras.members.constEnd())
        return {};
    if (field == QLatin1String("Incassobedrag"))
        return found->amount;
    if (field == QLatin1String("Incassodatum"))
        return found->date;
    if (field == QLatin1String("Machtigingskenmerk"))
        return found->mandateId;
    if (field == QLatin1String("Achterstand"))
        return found->arrears;
    return {};
}

QString fieldText(const Table& members, const QString& field)
{
    // An inactive or empty table gives empty text instead of reading a field of no row.
    if (!members.isActive() || members.recordCount() == 0)
        return {};
    return members.asString(field);
}

std::function<QString(const QString&)>
valueSource(const MergeExtras& extras, int memberNumber,
            const std::function<QString(const QString&)>& memberField)
{
    // extras is captured by reference, so it must outlive the returned function; memberNumber and
    // memberField are copied.
    return [&extras, memberNumber, memberField](const QString& field) {
        // A field named in the collection table never reaches memberField, even if the members
        // table has a column of that name.
        for (const Placeholder& extra : collectionPlaceholders())
            if (extra.field == field)
                return extraText(extras, memberNumber, field);
        return memberField(field);
    };
}

std::function<QString(const QString&)> valuesOf(const Table& members, const MergeExtras& extras)
{
    // The member number needs the table's database; without one, or without a current row, the
    // number is 0 and <lidnr> stays empty.
    const bool hasMember =
        members.isActive() && members.recordCount() > 0 && members.database() != nullptr;
    const int number =
        hasMember ? MemberNumber::of(*members.database(), members.currentRowId()) : 0;
    // The table is captured by reference, so each call reads the row the table stands on at that
    // moment, not the row current when the function was built.
    return valueSource(extras, number,
                       [&members](const QString& field) { return fieldText(members, field); });
}

void mergeInto(QTextDocument& document, const Table& members, const MergeExtras& extras)
{
    mergeInto(document, valuesOf(members, extras));
}

void mergeInto(QTextDocument& document, const std::function<QString(const QString&)>& valueOf)
{
    // The placeholders are searched in the document's current text on every call.
    MergeTemplate::fill(document, MergeTemplate::find(document), valueOf);
}

} // namespace MemberMerge
