#pragma once

#include "core/bankimport/bank_entry.h"

#include <QString>

// The journal's description of a bank line: the counterparty's name and the remittance text,
// in characters the journal (Windows-1252) can hold and at most 40 of them. A letter that code
// page lacks loses its accent rather than becoming a question mark.
class BankDescription
{
public:
    static constexpr int MaxLength = 40;

    static QString of(const BankEntry& entry);
    static QString fitted(const QString& text);
};
