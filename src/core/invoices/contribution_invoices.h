#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/invoices/invoice.h"
#include "core/invoices/invoice_settings.h"
#include "core/result.h"

class Database;

// The contribution invoices of a period, proposed for the treasurer to check: one draft per
// member without an active mandate whose contribution is due for any of the chosen months of
// the invoice date's year. A month is due when its flag in the register is clear, no active
// collection run line holds it and no booked, uncredited contribution invoice asks for it.
// The amount is the member's monthly contribution (leden.Contributie read as an amount) times
// the due months, on the settings' contribution account. Members left out are listed with
// the reason.
class ContributionInvoices
{
public:
    struct Skipped
    {
        int memberNumber = 0;
        QString name; // "Jansen, Piet"
        QString reason;
    };
    struct Proposal
    {
        QList<Invoice> invoices; // drafts, not stored
        QList<Skipped> skipped;
    };

    static const QString ActiveMandate;
    static const QString NoAmount;
    static const QString NothingDue;

    // `months` 1..12 of the year of `invoiceDate`. Refused when no month is chosen.
    static Result propose(const Database& db, const QList<int>& months, const QDate& invoiceDate,
                          const InvoiceSettings& settings, Proposal* proposal);
    // "Contributie januari t/m maart 2026", "Contributie mei 2026", "Contributie januari, mei
    // 2026".
    static QString lineDescription(const QList<int>& months, int year);
};
