#pragma once

#include <QString>

#include "core/result.h"

class DataModule;
class Table;

// Wipes the books of the current administration when they can no longer be put right:
// the journal and both open-item tables are emptied and every balance is set to zero, and the
// bank statements booked into that journal are forgotten (bankafschriften, afschriftregels).
// The members, the chart itself (numbers, names, Altijdtonen), the budget, the settings, the
// IBAN links and the bank rules stay. One transaction: a crash or an error leaves the books
// as they were.
//
// Booked invoices stay too (their numbers may never be given again), but an invoice reads its
// open amount from its receivable on 211. Invariant: a clean slate never changes what an
// invoice reads; so it is refused while any booked invoice or credit note still has money open
// (to receive or to pay back), naming them, and the treasurer first settles or credits them.
class CleanSlate
{
public:
    explicit CleanSlate(DataModule& data);

    // The question the window asks first, "No" being the default answer; `administration`
    // names the books that will be wiped.
    static QString confirmationQuestion(const QString& administration);
    static QString confirmationCaption() { return QStringLiteral("Bevestiging"); }
    static QString doneText(const QString& administration);

    // Whether the slate may be wiped: refused, with the reason, while invoices have money
    // open. run() checks the same; the window asks it before it asks anything else.
    Result check() const;
    Result run();

private:
    DataModule& m_data;
};
