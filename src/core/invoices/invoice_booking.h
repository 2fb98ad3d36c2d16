#pragma once

#include <QDate>

#include "core/invoices/invoice.h"
#include "core/result.h"

class DataModule;
class Ledger;

// Books, credits and settles invoices, each call one transaction of its own (nested in the
// caller's when there is one).
//
// Invariant: an invoice number is given inside the transaction that books the invoice and
// stored with it, so a booking either happens whole (number, journal lines, receivable) or
// not at all; a kill never burns or repeats a number, and numbers of a year run 0001, 0002,
// ... without gaps, invoices and credit notes together.
class InvoiceBooking
{
public:
    InvoiceBooking(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

    // Books a stored draft: the next number of its invoice date's year, the RF reference,
    // each line from its income account to 211 (one journal line per line) and one open
    // receivable of the total on 211 under the invoice's booking description. A contribution
    // invoice also marks its months paid in the register, as a collection run does.
    // `booked` receives the invoice as stored afterwards.
    Result book(qint64 draftId, Invoice* booked = nullptr);
    // Books stored drafts as book() does, all in one transaction: numbers follow the order
    // given, and either every draft is booked or (on a failure or a kill) none is, so a batch
    // never leaves a gap or a half-booked invoice. `booked` receives them as stored, in order.
    Result bookAll(const QList<qint64>& draftIds, QList<Invoice>* booked = nullptr);
    // Credits a booked invoice whole with a credit note of its own number that refers to it:
    // each line back from 211 to its income account, the receivable lowered by the total
    // (negative, i.e. to be refunded, when part was paid already), the contribution months
    // unmarked. The invoice becomes "gecrediteerd"; a credit note or a credited invoice is
    // refused.
    Result credit(qint64 invoiceId, const QDate& date, Invoice* creditNote = nullptr);
    // A payment received outside the bank import: from 211 to the bank or cash account,
    // settling the invoice's receivable by `amount` (part, whole or more).
    Result settle(qint64 invoiceId, int financialAccount, const QDate& date, Money amount);

private:
    DataModule& m_data;
    Ledger& m_ledger;
};
