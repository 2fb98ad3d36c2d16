#pragma once

#include <QDate>
#include <QString>

#include "core/result.h"

class Database;

// What every invoice says about the association and how it is to be paid. Kept in the
// administration (table instellingen, keys "Factuur.*"), so a backup carries them. What was
// never stored takes its default: the name the association's, IBAN and account holder those
// of the direct-debit settings, a term of 30 days, contribution income on 701.
struct InvoiceSettings
{
    static constexpr int MaxPaymentTermDays = 365;
    static constexpr int MaxBeneficiaryLength = 70; // EPC QR code, line 6

    int paymentTermDays = 30;
    QString associationName;
    QString address; // street, then postcode and place, one per line
    QString email;
    QString iban;            // where the money goes
    QString beneficiaryName; // the account holder's name the bank checks
    int bankAccount = 101;   // the bank account (101-109) the IBAN is
    int contributionAccount = 701;

    bool operator==(const InvoiceSettings&) const = default;

    static InvoiceSettings load(const Database& db, const QString& associationName);
    // Refuses settings with a problem and writes nothing then.
    Result save(Database& db) const;
    Result check() const;
    QDate dueDate(const QDate& invoiceDate) const { return invoiceDate.addDays(paymentTermDays); }
};
