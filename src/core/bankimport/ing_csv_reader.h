#pragma once

#include "core/bankimport/bank_read_result.h"

#include <QString>

// Reads ING's CSV export, with "," or ";" between the cells: "Datum" (yyyymmdd), "Naam /
// Omschrijving", "Rekening", "Tegenrekening", "Af Bij", an unsigned "Bedrag (EUR)",
// "Mededelingen" and in newer files "Saldo na mutatie". ING gives no reference per line.
class IngCsvReader
{
public:
    static bool recognises(const QString& firstLine);
    static BankReadResult read(const QString& text);
};
