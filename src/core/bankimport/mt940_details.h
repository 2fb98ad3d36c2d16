#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/mt940_field.h"

#include <QString>

// The information to the account owner (:86:) of a statement line, in whichever of the
// Dutch banks' forms it comes: the structured SEPA form (ABN AMRO, ING, Rabobank), Triodos'
// ">nn" sub-fields (or German banks' "?nn"), or plain text (SNS, ASN, RegioBank, Knab, older files
// of every bank). Counterparty name, IBAN and remittance are taken from whatever the form gives;
// the whole text is kept as the entry's additional information, so nothing of it is lost.
class Mt940Details
{
public:
    static void apply(const Mt940Field& field, BankEntry& entry);
    // A whole IBAN of a SEPA country with correct check digits.
    static bool isIban(const QString& text);
    // The first IBAN among the words of `text`, or empty.
    static QString firstIban(const QString& text);

private:
    static void applyFreeText(const Mt940Field& field, BankEntry& entry);
    static bool applyLabels(const QString& text, BankEntry& entry);
};
