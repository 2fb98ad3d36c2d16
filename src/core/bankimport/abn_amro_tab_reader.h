#pragma once

#include "core/bankimport/bank_read_result.h"

#include <QString>

// Reads ABN AMRO's TAB export: no header, eight tab-separated columns per line (account,
// currency, date yyyymmdd, balance before, balance after, interest date, signed amount,
// description). The description of a SEPA payment carries the counterparty in
// "/TRTP/…/IBAN/…/BIC/…/NAME/…/REMI/…/EREF/…" fields, which are taken apart.
class AbnAmroTabReader
{
public:
    static bool recognises(const QString& firstLine);
    static BankReadResult read(const QString& text);
};
