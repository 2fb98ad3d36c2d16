#pragma once

#include "core/collection/direct_debit_sequence.h"

#include <QDate>
#include <QString>

// One amount to collect from one member's account under one mandate.
struct DirectDebitTransaction
{
    // Shown to the member on the statement and returned with a reversal; unique in the file.
    QString endToEndId;
    QString mandateId;
    QDate signatureDate;
    qint64 amountCents = 0;
    QString debtorName;
    QString debtorIban;
    // Optional within SEPA; without it the bank finds the debtor's bank from the IBAN.
    QString debtorBic;
    DirectDebitSequence sequence = DirectDebitSequence::Recurring;
    // Free text on the member's statement, cut to 140 characters.
    QString remittance;
    // An amendment since the mandate's last collection: the reference it had, the IBAN it had
    // at the same bank, or the member's move to another bank ("SMNDA").
    QString originalMandateId;
    QString originalDebtorIban;
    bool debtorChangedBank = false;

    bool isAmended() const
    {
        return !originalMandateId.isEmpty() || !originalDebtorIban.isEmpty() || debtorChangedBank;
    }
};
