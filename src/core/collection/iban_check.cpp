/*
 * Validates IBANs. problem() normalizes the text, checks the prefix, compares the length with the
 * country's entry in the table, and finally tests the mod-97 value. mod97 is shared with the
 * creditor-identifier check.
 */
#include "core/collection/iban_check.h"

#include <QHash>

namespace {

const QHash<QString, int>& sepaLengths()
{
    static const QHash<QString, int> lengths{
        {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24},
        {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22},
        {"GI", 23}, {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27},
        {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MT", 31}, {"NL", 18},
        {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24}, {"SE", 24}, {"SI", 19}, {"SK", 24},
        {"SM", 27}, {"VA", 22}};
    return lengths;
}

bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString IbanCheck::normalized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Every whitespace character is dropped wherever it stands, and the rest is capitalized. Any
    // other stray character is kept so that problem() can refuse it.
    for (QChar c : text)
        if (!c.isSpace())
            result += c.toUpper();
    return result;
}

int IbanCheck::countryLength(QStringView country)
{
    // The keys are two capitals, so an unknown country gives 0.
    return sepaLengths().value(country.toString(), 0);
}

int IbanCheck::mod97(QStringView text)
{
    int remainder = 0;
    // The remainder is built one character at a time, so no big number is needed. A letter stands
    // for two digits, hence the times 100, and the largest step, 96 * 100 + 35, fits easily in an
    // int.
    for (QChar c : text) {
        if (isDigit(c))
            remainder = (remainder * 10 + c.digitValue()) % 97;
        else if (isCapital(c))
            remainder = (remainder * 100 + (c.unicode() - 'A' + 10)) % 97;
        else
            return -1;
    }
    return remainder;
}

QString IbanCheck::problem(const QString& text)
{
    const QString iban = normalized(text);
    if (iban.isEmpty())
        return QStringLiteral("Geen IBAN ingevuld.");
    // The size test comes first so that the four indexed characters exist.
    if (iban.size() < 5 || !isCapital(iban[0]) || !isCapital(iban[1]) || !isDigit(iban[2]) ||
        !isDigit(iban[3]))
        return QStringLiteral("Een IBAN begint met een landcode en twee cijfers, bijvoorbeeld "
                              "NL91.");
    const int length = countryLength(QStringView(iban).left(2));
    if (length == 0)
        return QStringLiteral("%1 is geen land van het SEPA-gebied.").arg(iban.left(2));
    if (iban.size() != length)
        return QStringLiteral("Een IBAN uit %1 heeft %2 tekens, deze heeft er %3.")
            .arg(iban.left(2))
            .arg(length)
            .arg(iban.size());
    // Moving the country and check digits to the end gives a remainder of 1 for a valid IBAN; any
    // other remainder means a mistyped character.
    const QString rearranged = iban.mid(4) + iban.left(4);
    const int remainder = mod97(rearranged);
    if (remainder < 0)
        return QStringLiteral("Een IBAN bevat alleen letters en cijfers.");
    if (remainder != 1)
        return QStringLiteral("Het controlegetal van dit IBAN klopt niet: er is een tikfout.");
    return {};
}
