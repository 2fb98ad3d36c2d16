#pragma once

#include <QString>
#include <QStringView>

// Checks an IBAN (ISO 13616) as the treasurer types it: spaces anywhere and small letters
// are allowed, the country's length is known for the SEPA countries, and the check digits
// must give 1 under mod 97. The 10 digits of a Dutch account are not put to the old
// "11-proef": IBANs issued since 2014 need not pass it.
class IbanCheck
{
public:
    // Without blanks, in capitals: the form in which an IBAN is stored in a file for the bank.
    static QString normalized(const QString& text);
    // Empty when `text` is a valid IBAN, otherwise a short Dutch reason.
    static QString problem(const QString& text);
    static bool isValid(const QString& text) { return problem(text).isEmpty(); }
    // The length of an IBAN of this country, 0 when the country is not one of SEPA's.
    static int countryLength(QStringView country);
    // The remainder under 97 of the number written by `text`, each letter read as 10..35;
    // -1 when it holds anything but digits and capitals.
    static int mod97(QStringView text);
};
