#pragma once

#include <QString>
#include <QStringList>

// The ISO 11649 creditor reference ("RF reference"): "RF", two check digits and a reference of
// 1 to 21 letters and digits, checked mod 97 as an IBAN is. Sent without blanks, printed in
// groups of four.
namespace CreditorReference {
// "RF" + check digits + `reference` (letters upper-cased, blanks removed); empty when the
// reference is empty, too long or holds anything but letters and digits.
QString make(const QString& reference);
// Whether `text` (blanks allowed, any case) is a well-formed RF reference with the right
// check digits.
bool isValid(const QString& text);
// "RF18 5390 0754 7034".
QString printed(const QString& reference);
// "RF18539007547034" from a reference typed with blanks or in lower case.
QString compact(const QString& text);
// The valid RF references a free text (the description a payer typed) may hold, compact: for
// each "RF" in the text with its blanks removed, every length that checks. Blanks and words
// around a reference can make a longer or shorter one check by chance, so a caller looks
// these up among the references it knows rather than taking the first.
QStringList findIn(const QString& text);
} // namespace CreditorReference
