#pragma once

#include "core/bankimport/bank_entry.h"

#include <QList>
#include <QString>

// The structured SEPA form of :86: that ABN AMRO, ING and Rabobank write:
// "/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/J. Jansen/REMI/…/EREF/…".
// The counterparty comes as /IBAN/, /BIC/ and /NAME/ (ABN AMRO), in one /CNTP/iban/bic/name/
// city/ (ING) or as /ORDP//NAME/ or /BENM//NAME/ (Rabobank, whose :61: line gives the IBAN);
// the remittance as /REMI/text, /REMI/USTD//text or /REMI/STRD/CUR/reference; a return as
// /RTRN/reason.
class Mt940SepaDetails
{
public:
    static bool recognises(const QString& text);
    static void apply(const QString& text, BankEntry& entry);

private:
    struct Field
    {
        QString code;
        QString value;
        QString party; // ORDP, BENM, ULTD, … for a NAME, ID or ADDR within that party
    };
    static QList<Field> fieldsOf(const QString& text);
    static QString remittanceOf(const QString& value);
};
