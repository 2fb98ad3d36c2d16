#pragma once

#include <QList>

#include "core/invoices/invoice.h"
#include "core/invoices/invoice_filter.h"
#include "core/result.h"

class Database;

// The invoices of tables facturen and facturregels. Drafts are saved, changed and removed
// here; a booked invoice is only read (the database itself refuses to change or delete one:
// triggers facturen_geboekt_vast and facturen_geboekt_blijft).
class InvoiceStore
{
public:
    explicit InvoiceStore(Database& db) : m_db(db) {}

    // Whether the invoice may be saved or booked as it stands; the Dutch reason if not: a
    // debtor with a name, an invoice date, at least one line, every line with a description
    // and an income account of the chart, a total above zero.
    Result check(const Invoice& invoice) const;
    // Inserts a new draft (sets `invoice.id`) or replaces a stored draft's head and lines.
    // The due date follows from the settings' term when it is empty. Refused for a booked one.
    Result saveDraft(Invoice& invoice);
    // Several drafts in one transaction (a contribution run's list): all are stored or none.
    Result saveDrafts(QList<Invoice>& invoices);
    Result removeDraft(qint64 id);

    Result load(qint64 id, Invoice* invoice) const;
    Result loadByNumber(const QString& number, Invoice* invoice) const;
    // In invoice-date order, drafts last; with their lines and their open amount.
    QList<Invoice> list(const InvoiceFilter& filter, Result* result = nullptr) const;
    // What the listed invoices still have to receive (credit notes and drafts count 0).
    static Money totalOpen(const QList<Invoice>& invoices);
    // Booked invoices and credit notes whose receivable on 211 still holds money, either way:
    // to receive or to pay back.
    QList<Invoice> withMoneyOpen(Result* result) const;

    // Records that the server took a message with the invoice (`reminder`: a reminder) for
    // `address` at `at`; a booked invoice only.
    Result recordMailing(qint64 id, bool reminder, const QDateTime& at, const QString& address);

    // The debtor as the register has the member now; refused when there is no such member.
    Result memberDebtor(int memberNumber, InvoiceDebtor* debtor) const;

private:
    Database& m_db;
};
