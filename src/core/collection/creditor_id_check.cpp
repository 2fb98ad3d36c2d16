/*
 * Checks creditor identifiers and builds Dutch ones. problem() tests the general shape first, then
 * the Dutch national part, then the check digits. checkDigits() computes those digits with
 * IbanCheck::mod97, in the same way as an IBAN's.
 */
#include "core/collection/creditor_id_check.h"

#include <QRegularExpression>

#include "core/collection/iban_check.h"

// The digits are 98 minus the remainder of the national part, the country and 00, padded to two
// places: a remainder of 96 gives 02. Any character other than a digit or capital gives an empty
// text.
QString CreditorIdCheck::checkDigits(const QString& country, const QString& nationalId)
{
    const int remainder = IbanCheck::mod97(nationalId + country + QStringLiteral("00"));
    if (remainder < 0)
        return {};
    return QStringLiteral("%1").arg(98 - remainder, 2, 10, QLatin1Char('0'));
}

// kvkNumber itself is not checked. An eight-digit number yields NL, two check digits, ZZZ and
// twelve digits: 19 characters in all.
QString CreditorIdCheck::dutchIdentifier(const QString& kvkNumber)
{
    const QString national = kvkNumber + QStringLiteral("0000");
    return QStringLiteral("NL") + checkDigits(QStringLiteral("NL"), national) +
           QStringLiteral("ZZZ") + national;
}

QString CreditorIdCheck::problem(const QString& text)
{
    const QString id = IbanCheck::normalized(text);
    if (id.isEmpty())
        return QStringLiteral("Geen Incassant ID ingevuld.");
    static const QRegularExpression general(
        QStringLiteral("^([A-Z]{2})([0-9]{2})([A-Z0-9]{3})([A-Z0-9]{1,28})$"));
    const QRegularExpressionMatch parts = general.match(id);
    if (!parts.hasMatch())
        return QStringLiteral("Een Incassant ID begint met een landcode, twee cijfers en een "
                              "code van drie tekens, bijvoorbeeld NL88ZZZ.");
    static const QRegularExpression dutch(QStringLiteral("^[0-9]{8}0000$"));
    if (parts.captured(1) == QLatin1String("NL") && !dutch.match(parts.captured(4)).hasMatch())
        return QStringLiteral("Een Nederlands Incassant ID is NLkkZZZ gevolgd door het "
                              "KvK-nummer (8 cijfers) en 0000: 19 tekens.");
    if (checkDigits(parts.captured(1), parts.captured(4)) != parts.captured(2))
        return QStringLiteral("Het controlegetal van dit Incassant ID klopt niet: er is een "
                              "tikfout.");
    return {};
}
