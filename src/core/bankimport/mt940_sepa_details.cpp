/*
 * Reads the structured SEPA form of :86:. fieldsOf splits the text at "/CODE/" marks from a fixed
 * set of codes, each value running to the next known mark, and records the party a NAME, ID or
 * ADDR belongs to. apply then copies the values into the entry. Slashes around unknown words stay
 * inside the preceding value.
 */
#include "core/bankimport/mt940_sepa_details.h"

#include "core/bankimport/mt940_values.h"

#include <QSet>

namespace {
const QSet<QString>& knownCodes()
{
    static const QSet<QString> codes{
        QStringLiteral("TRTP"), QStringLiteral("IBAN"), QStringLiteral("BIC"),
        QStringLiteral("NAME"), QStringLiteral("REMI"), QStringLiteral("EREF"),
        QStringLiteral("MARF"), QStringLiteral("CSID"), QStringLiteral("RTRN"),
        QStringLiteral("CNTP"), QStringLiteral("ORDP"), QStringLiteral("BENM"),
        QStringLiteral("ULTC"), QStringLiteral("ULTD"), QStringLiteral("ULTB"),
        QStringLiteral("PREF"), QStringLiteral("PURP"), QStringLiteral("ISDT"),
        QStringLiteral("NRTX"), QStringLiteral("SVCL"), QStringLiteral("BUSP"),
        QStringLiteral("ACCW"), QStringLiteral("SWOC"), QStringLiteral("IREF"),
        QStringLiteral("EXCH"), QStringLiteral("CHGS"), QStringLiteral("ID"),
        QStringLiteral("ADDR")};
    return codes;
}

bool isParty(const QString& code)
{
    return code == u"ORDP" || code == u"BENM" || code == u"ULTC" || code == u"ULTD" ||
           code == u"ULTB";
}

QString trimmedSlashes(QString value)
{
    // Strips every outer slash and then spaces, so "/J. Jansen/" gives "J. Jansen".
    while (value.startsWith(u'/'))
        value.remove(0, 1);
    while (value.endsWith(u'/'))
        value.chop(1);
    return value.trimmed();
}
} // namespace

bool Mt940SepaDetails::recognises(const QString& text)
{
    if (!text.startsWith(u'/'))
        return false;
    const qsizetype end = text.indexOf(u'/', 1);
    // The text must start with a known code between slashes; "//" alone has an empty code and is
    // rejected.
    return end > 1 && knownCodes().contains(text.mid(1, end - 1));
}

QList<Mt940SepaDetails::Field> Mt940SepaDetails::fieldsOf(const QString& text)
{
    QList<Field> fields;
    QString party;
    qsizetype valueStart = -1;
    qsizetype slash = text.indexOf(u'/');
    while (slash >= 0) {
        const qsizetype next = text.indexOf(u'/', slash + 1);
        if (next < 0)
            break;
        const QString code = text.mid(slash + 1, next - slash - 1);
        // Unknown words are skipped, so "/REMI/factuur 12/3/EREF/x" gives REMI the value "factuur
        // 12/3".
        if (!knownCodes().contains(code)) {
            slash = next;
            continue;
        }
        if (!fields.isEmpty())
            fields.back().value = trimmedSlashes(text.mid(valueStart, slash - valueStart));
        const bool withinParty = code == u"NAME" || code == u"ID" || code == u"ADDR";
        // A party code sets the party, NAME, ID and ADDR keep it, and any other code clears it. In
        // "/ORDP//NAME/J. Jansen" the empty word between the slashes is skipped, ORDP gets an
        // empty value and NAME gets party ORDP.
        party = isParty(code) ? code : (withinParty ? party : QString());
        fields.append({code, QString(), withinParty ? party : QString()});
        valueStart = next + 1;
        slash = next;
    }
    // The last field's value runs to the end of the text.
    if (!fields.isEmpty())
        fields.back().value = trimmedSlashes(text.mid(valueStart));
    return fields;
}

QString Mt940SepaDetails::remittanceOf(const QString& value)
{
    // "USTD//text" gives "text" once the leading slashes are trimmed.
    if (value.startsWith(u"USTD"))
        return trimmedSlashes(value.mid(4));
    if (!value.startsWith(u"STRD"))
        return value;
    // Structured: "STRD/CUR/1234567890123456"; the reference is the last part.
    const QStringList parts = value.split(u'/', Qt::SkipEmptyParts);
    // "STRD/CUR/1234567890123456" splits into three parts and gives the last; "STRD" alone gives
    // an empty remittance.
    return parts.size() > 1 ? parts.back().trimmed() : QString();
}

void Mt940SepaDetails::apply(const QString& text, BankEntry& entry)
{
    QString ultimateName;
    for (const Field& field : fieldsOf(text)) {
        const QString& value = field.value;
        if (field.code == u"NAME") {
            // Names under ULTC, ULTD or ULTB go to ultimateName, which is used only when no other
            // name is found.
            const bool ultimate = field.party.startsWith(u"ULT");
            QString& name = ultimate ? ultimateName : entry.counterpartyName;
            // The first name of each kind is kept; later ones are ignored.
            if (name.isEmpty())
                name = value;
        } else if (field.code == u"IBAN") {
            // A later /IBAN/ or /CNTP/ overwrites an earlier IBAN.
            entry.counterpartyIban = QString(value).remove(u' ').toUpper();
        } else if (field.code == u"BIC") {
            entry.counterpartyBic = value;
        } else if (field.code == u"CNTP") {
            // ING: iban/bic/name/city
            const QStringList parts = value.split(u'/');
            // Missing parts of a short /CNTP/ value come back empty from QStringList::value, so
            // "NL91ABNA0417164300/ABNANL2A" leaves the name untouched.
            entry.counterpartyIban = parts.value(0).remove(u' ').toUpper();
            entry.counterpartyBic = parts.value(1).trimmed();
            if (entry.counterpartyName.isEmpty())
                entry.counterpartyName = parts.value(2).trimmed();
        } else if (field.code == u"REMI") {
            entry.remittanceText = remittanceOf(value);
        } else if (field.code == u"EREF") {
            entry.endToEndId = Mt940Values::isPlaceholder(value) ? QString() : value;
        } else if (field.code == u"MARF") {
            entry.mandateId = value;
        } else if (field.code == u"PREF") {
            entry.batchId = value;
        } else if (field.code == u"RTRN") {
            // Only the first slash-separated part is kept as the reason, and the entry is marked
            // as a reversal.
            entry.returnReason = value.section(u'/', 0, 0).trimmed();
            entry.reversal = true;
        }
    }
    if (entry.counterpartyName.isEmpty())
        entry.counterpartyName = ultimateName;
}
