#pragma once

#include "core/bankimport/bank_read_result.h"

#include <QString>

// Reads Rabobank's CSV export (comma-separated, quoted, one header line with "IBAN/BBAN",
// "Munt", "Volgnr", "Datum", "Bedrag", "Saldo na trn" and more). Volgnr, the account's own
// sequence number, is the bank's reference of each line.
class RabobankCsvReader
{
public:
    static bool recognises(const QString& firstLine);
    static BankReadResult read(const QString& text);
};
