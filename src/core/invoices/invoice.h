#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/money/money.h"

// Where an invoice stands. A draft can still be changed or thrown away; from booking on it
// only moves forward: open, partly paid, paid (the open amount is what its receivable on 211
// still holds), or credited by a credit note.
enum class InvoiceStatus
{
    Draft,
    Open,
    PartlyPaid,
    Paid,
    Credited,
};

enum class InvoiceKind
{
    Invoice,
    CreditNote,
};

// Who pays: a member of the register (by member number, with the register's name and address
// copied onto the invoice when it is made) or anyone else by name, address and e-mail.
struct InvoiceDebtor
{
    int memberNumber = 0; // 0 for a debtor outside the register
    QString name;
    QString address; // street, then postcode and place, one per line
    QString email;

    bool isMember() const { return memberNumber > 0; }
    bool operator==(const InvoiceDebtor&) const = default;

    // A member as the register has them: "Piet Jansen", "Dorpsstraat 1\n1234 AB  Ergens".
    static InvoiceDebtor member(int number, const QString& firstName, const QString& surname,
                                const QString& street, const QString& postcode,
                                const QString& place, const QString& email);
};

struct InvoiceLine
{
    QString description;
    Money amount;          // a negative line is a discount; the total must stay positive
    int incomeAccount = 0; // an income account of the chart (701-763)
    int journalNumber = 0; // the journal line its booking made; 0 for a draft

    bool operator==(const InvoiceLine&) const = default;
};

// One invoice or credit note. Numbers ("2026-0001") run per year of the invoice date without
// gaps, shared by invoices and credit notes, and are given only when it is booked.
struct Invoice
{
    qint64 id = 0; // 0: not stored yet
    InvoiceKind kind = InvoiceKind::Invoice;
    QString number; // empty for a draft
    InvoiceDebtor debtor;
    QDate invoiceDate;
    QDate dueDate;
    QList<InvoiceLine> lines;
    // The ISO 11649 creditor reference made from the number ("RF..."), empty for a draft.
    QString reference;
    InvoiceStatus status = InvoiceStatus::Draft;
    // What is still to be paid: the invoice's receivable on 211 (0 when settled, negative when
    // more was paid). The total for a draft, 0 for a credit note.
    Money open;
    // A credit note: the invoice it credits. An invoice that was credited: its credit note.
    qint64 creditOf = 0;
    QString creditOfNumber;
    QString creditedBy;
    // A contribution invoice: the months of that year it asks for, so a next run skips them.
    int contributionYear = 0;
    QList<int> contributionMonths;
    QDateTime bookedAt;
    // The last message with the invoice the server took, and with a reminder: when and to
    // which address (empty when never). `reminders` counts the reminders mailed.
    QDateTime mailedAt;
    QString mailedTo;
    QDateTime remindedAt;
    QString remindedTo;
    int reminders = 0;

    Money total() const;
    bool isBooked() const { return status != InvoiceStatus::Draft; }
    // Overdue on `day`: booked, money still open and the due date passed.
    bool isOverdue(const QDate& day) const;
    // The description of its journal lines and of its receivable on 211, unique through the
    // number: "Factuur 2026-0001 Jansen" (at most 40 characters).
    QString bookingDescription() const;
    QList<int> journalNumbers() const;
    // For the lists: "02-03-2026 aan a@example.nl", "" when never mailed; the reminders as
    // "16-04-2026 (2e) aan a@example.nl", "" when none.
    QString mailedText() const;
    QString remindedText() const;

    // "concept", "open", "deels betaald", "betaald", "gecrediteerd".
    static QString statusText(InvoiceStatus status);
    // "factuur", "creditnota".
    static QString kindText(InvoiceKind kind);
};
