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
// Every valid RF reference in a free text (the description a payer typed), compact, in order.
QStringList findIn(const QString& text);
} // namespace CreditorReference
