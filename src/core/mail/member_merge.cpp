#include "core/mail/member_merge.h"

#include "core/members/member_number.h"
#include "core/store/table.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
MemberMerge::Placeholder entry(const char* code, const char* field)
{
    return {QString::fromLatin1(code), QString::fromLatin1(field)};
}

// The positions of every occurrence, found block by block: a placeholder never spans two
// paragraphs, and a block's own position stays right where tables or frames add positions
// the document's plain text does not show.
QList<int> occurrences(const QTextDocument& document, const QString& code)
{
    QList<int> matches;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (int at = text.indexOf(code, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(code, at + int(code.size()), Qt::CaseInsensitive))
            matches << block.position() + at;
    }
    return matches;
}

void replaceEvery(QTextDocument& document, const QString& code, const QString& value)
{
    const QList<int> matches = occurrences(document, code);
    // From the last match to the first, so the earlier positions stay valid and a value
    // holding its own placeholder is never searched again.
    QTextCursor cursor(&document);
    for (auto at = matches.crbegin(); at != matches.crend(); ++at) {
        cursor.setPosition(*at);
        cursor.setPosition(*at + int(code.size()), QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(value, format);
    }
}
} // namespace

namespace MemberMerge {

const QList<Placeholder>& placeholders()
{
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
    if (field == QLatin1String("LidNr"))
        return memberNumber > 0 ? QString::number(memberNumber) : QString();
    if (field == QLatin1String("Incassant"))
        return extras.creditorId;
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
    if (!members.isActive() || members.recordCount() == 0)
        return {};
    return members.asString(field);
}

std::function<QString(const QString&)>
valueSource(const MergeExtras& extras, int memberNumber,
            const std::function<QString(const QString&)>& memberField)
{
    return [&extras, memberNumber, memberField](const QString& field) {
        for (const Placeholder& extra : collectionPlaceholders())
            if (extra.field == field)
                return extraText(extras, memberNumber, field);
        return memberField(field);
    };
}

void mergeInto(QTextDocument& document, const Table& members, const MergeExtras& extras)
{
    const bool hasMember =
        members.isActive() && members.recordCount() > 0 && members.database() != nullptr;
    const int number =
        hasMember ? MemberNumber::of(*members.database(), members.currentRowId()) : 0;
    mergeInto(document, valueSource(extras, number, [&members](const QString& field) {
                  return fieldText(members, field);
              }));
}

void mergeInto(QTextDocument& document, const std::function<QString(const QString&)>& valueOf)
{
    for (const Placeholder& placeholder : placeholders())
        replaceEvery(document, placeholder.code, valueOf(placeholder.field));
    for (const Placeholder& placeholder : collectionPlaceholders())
        replaceEvery(document, placeholder.code, valueOf(placeholder.field));
}

} // namespace MemberMerge
