#pragma once

#include <QDate>
#include <QString>

#include "core/invoices/invoice.h"
#include "core/result.h"

class Database;

// The subject and text of the mail that carries an invoice, and of the reminder that sends
// it again once it is overdue. They hold the invoice placeholders (<factuurnummer>,
// <openstaand>, ...), filled in per invoice. Kept in the administration (table instellingen,
// keys "Factuurmail.*"), so a backup carries them; what was never stored takes the default.
struct InvoiceMailTexts
{
    enum class Kind
    {
        Invoice,
        Reminder,
    };

    QString invoiceSubject;
    QString invoiceBody;
    QString reminderSubject;
    QString reminderBody;

    bool operator==(const InvoiceMailTexts&) const = default;

    static InvoiceMailTexts defaults(const QString& associationName);
    static InvoiceMailTexts load(const Database& db, const QString& associationName);
    Result save(Database& db) const;

    // The subject and the text of `kind` with the invoice's values on `today`.
    QString subject(Kind kind, const Invoice& invoice, const QDate& today) const;
    QString body(Kind kind, const Invoice& invoice, const QDate& today) const;
};
