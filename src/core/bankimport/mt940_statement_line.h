#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/mt940_field.h"

#include <QString>

// Reads a statement line (:61:): value date, the optional entry date (mmdd, possibly in the
// next or previous year), C / D / RC / RD, the optional funds code, the amount with its
// decimal comma, the transaction type, the account owner's reference, the bank's reference
// after "//" and, on the next line, supplementary details.
class Mt940StatementLine
{
public:
    // Fills the dates, amount, direction, reversal and bank reference of `entry`; false with
    // `error` naming the line when the line is not a statement line.
    static bool read(const Mt940Field& field, BankEntry& entry, QString& error);
    // The supplementary details (Rabobank gives the counterparty's account there).
    static QString supplementary(const Mt940Field& field);
};
