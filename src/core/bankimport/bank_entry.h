#pragma once

#include <QDate>
#include <QString>

// One booking on a bank statement as the bank reported it. A batch the bank booked as one
// line (a direct-debit collection, a bulk payment) is one entry per transaction in it, so
// each member's payment or return can be matched on its own.
struct BankEntry
{
    // Shown for an entry the program does not book: another currency than the euro.
    static inline const QString kNotProcessed = QStringLiteral("niet verwerkt");

    QDate bookingDate;
    QDate valueDate;
    // Signed: positive for money in, negative for money out. Rounded half away from zero to
    // cents; `amountText` keeps what the bank wrote (up to five decimals in camt.053).
    qint64 amountCents = 0;
    QString amountText;
    QString currency = QStringLiteral("EUR");
    bool credit = true;
    // The bank took back an earlier booking: a returned or refused direct debit.
    bool reversal = false;

    QString counterpartyName;
    QString counterpartyIban;
    QString counterpartyBic;
    QString remittanceText;
    // The creditor reference the payer sent as structured remittance (camt
    // RmtInf/Strd/CdtrRefInf/Ref), e.g. an invoice's RF reference; empty when none was.
    QString structuredReference;
    QString additionalInfo;
    QString endToEndId;
    QString mandateId;
    // The payment-information id of the batch the entry belongs to; for a collection of our
    // own this is the id we gave the run.
    QString batchId;
    // The bank's own reference for the booking (camt AcctSvcrRef, Rabobank's Volgnr).
    QString bankReference;
    QString returnReason;
    // Where it came from, for messages: the file's line number.
    int sourceLine = 0;

    // Empty for an entry that can be booked, else why not ("niet verwerkt").
    QString state;
    // Stable identity across imports; set by BankEntryKey once the statement is complete.
    QString importKey;

    bool processable() const { return state.isEmpty(); }
};
