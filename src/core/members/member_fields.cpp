/*
 * Holds the fixed lists of member field names for the grid and the filters, each built once on
 * first use, together with the column heading lookup. The heading uses the treasurer's caption
 * when there is one and the field name otherwise.
 */
#include "core/members/member_fields.h"

#include "core/settings/member_field_captions.h"

namespace {
// Works on its own copy of the list and appends KM1 up to KMcount.
QStringList withFreeFields(QStringList fields, int count)
{
    for (int i = 1; i <= count; ++i)
        fields << QStringLiteral("KM%1").arg(i);
    return fields;
}
} // namespace

namespace MemberFields {

const QStringList& gridColumns()
{
    // Twelve fixed fields plus the ten free fields make twenty-two columns.
    static const QStringList columns = withFreeFields(
        {QStringLiteral("Naam"), QStringLiteral("Voornaam"), QStringLiteral("Straat"),
         QStringLiteral("Pcode"), QStringLiteral("Plaats"), QStringLiteral("Email"),
         QStringLiteral("BankGiro"), QStringLiteral("GebDatum"), QStringLiteral("Telefoon1"),
         QStringLiteral("Telefoon2"), QStringLiteral("SoortLid"), QStringLiteral("Contributie")},
        10);
    return columns;
}

const QStringList& entryFilterFields()
{
    // Seven fixed fields plus the ten free fields make seventeen filter fields.
    static const QStringList fields =
        withFreeFields({QStringLiteral("Naam"), QStringLiteral("Voornaam"), QStringLiteral("Pcode"),
                        QStringLiteral("Plaats"), QStringLiteral("GebDatum"),
                        QStringLiteral("SoortLid"), QStringLiteral("Contributie")},
                       10);
    return fields;
}

const QStringList& contributionFilterFields()
{
    // These four filter fields carry no free fields.
    static const QStringList fields{QStringLiteral("Voornaam"), QStringLiteral("Naam"),
                                    QStringLiteral("Straat"), QStringLiteral("SoortLid")};
    return fields;
}

QString heading(const QString& field, const MemberFieldCaptions& captions)
{
    const QString caption = captions.captionFor(field);
    // An empty caption falls back to the raw field name, so a heading is never empty when the
    // field name is not.
    return caption.isEmpty() ? field : caption;
}

} // namespace MemberFields
