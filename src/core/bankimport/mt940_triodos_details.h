#pragma once

#include "core/bankimport/bank_entry.h"

#include <QString>

// Triodos' :86:, sub-fields marked ">nn" after an optional three-digit code, and the same
// layout with "?nn" marks that German banks write ("166?00SEPA-UEBERWEISUNG?20...?32name"):
// ">20" to ">29" and ">60" to ">63" the remittance, ">30" the counterparty's BIC, ">31" its
// account, ">32" and ">33" its name, ">38" its IBAN where ">31" holds an old account number.
class Mt940TriodosDetails
{
public:
    static bool recognises(const QString& text);
    static void apply(const QString& text, BankEntry& entry);
};
