#pragma once

#include <QString>

// Checks a creditor identifier ("Incassant ID"). A Dutch one reads NLkkZZZ + the 8 digits of
// the KvK number + 0000; the check digits kk follow ISO 7064 mod 97-10 over the part after
// the business code ZZZ, followed by the country and "00", as for an IBAN. The business code
// itself is left out of the check, so any three letters or digits pass there.
class CreditorIdCheck
{
public:
    // Empty when `text` is a valid identifier, otherwise a short Dutch reason. Blanks and
    // small letters are allowed, as with an IBAN.
    static QString problem(const QString& text);
    static bool isValid(const QString& text) { return problem(text).isEmpty(); }
    // The two check digits for a country and the national part after the business code.
    static QString checkDigits(const QString& country, const QString& nationalId);
    // The Dutch identifier of a KvK number with business code ZZZ.
    static QString dutchIdentifier(const QString& kvkNumber);
};
