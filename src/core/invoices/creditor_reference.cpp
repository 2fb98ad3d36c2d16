/*
 * Builds, checks, prints and finds ISO 11649 creditor references. Every function first runs its
 * input through compact, so the checks and the grouping see upper-case text without blanks. make
 * and isValid share the IBAN mod 97 check, and findIn tests its candidates with isValid.
 */
#include "core/invoices/creditor_reference.h"

#include "core/collection/iban_check.h"

namespace {

// This is the longest reference body, so a full reference with "RF" and the two check digits has
// at most 25 characters.
constexpr int MaxReferenceLength = 21;

// Only upper-case ASCII letters and digits pass; callers compact first, so any lower case has
// already been upper-cased.
bool lettersAndDigits(const QString& text)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z'))
            return false;
    return true;
}

} // namespace

namespace CreditorReference {

QString compact(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            result += c.toUpper();
    return result;
}

QString make(const QString& reference)
{
    const QString body = compact(reference);
    if (body.isEmpty() || body.size() > MaxReferenceLength || !lettersAndDigits(body))
        return {};
    // The check digits make "body RF cd" leave 1 under mod 97, as an IBAN's do.
    const int remainder = IbanCheck::mod97(QString(body + QStringLiteral("RF00")));
    // The check digits are 98 minus the remainder, padded to two digits, so a remainder of 90
    // gives "08".
    return QStringLiteral("RF%1%2").arg(98 - remainder, 2, 10, QLatin1Char('0')).arg(body);
}

bool isValid(const QString& text)
{
    const QString ref = compact(text);
    if (ref.size() < 5 || ref.size() > 4 + MaxReferenceLength || !ref.startsWith(u"RF") ||
        !ref.at(2).isDigit() || !ref.at(3).isDigit() || !lettersAndDigits(ref))
        return false;
    // Moving the four head characters to the end is the IBAN rule, and a valid reference leaves
    // remainder 1.
    return IbanCheck::mod97(QString(ref.mid(4) + ref.left(4))) == 1;
}

QString printed(const QString& reference)
{
    const QString ref = compact(reference);
    QStringList groups;
    for (int i = 0; i < ref.size(); i += 4)
        groups << ref.mid(i, 4);
    return groups.join(u' ');
}

QStringList findIn(const QString& text)
{
    const QString compacted = compact(text);
    QStringList found;
    // Each occurrence of "RF" starts a search, overlapping ones included, because the search
    // resumes at at + 1.
    for (qsizetype at = compacted.indexOf(u"RF"); at >= 0; at = compacted.indexOf(u"RF", at + 1)) {
        qsizetype end = at + 4;
        // The run of letters and digits is capped at 25 characters from the "RF"; isValid checks
        // the two digits after it.
        while (end < compacted.size() && end - at < 4 + MaxReferenceLength &&
               lettersAndDigits(QString(compacted.at(end))))
            ++end;
        for (qsizetype length = 5; length <= end - at; ++length) {
            const QString candidate = compacted.mid(at, length);
            if (isValid(candidate) && !found.contains(candidate))
                found << candidate;
        }
    }
    return found;
}

} // namespace CreditorReference
