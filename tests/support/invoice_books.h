/*
 * Invoice-test fixtures: settings with fixed payee details, a member inserted straight into the
 * register with optional paid-month flags and an active mandate, a draft built from cent amounts,
 * and a helper that saves and then books a draft. booked() relies on saveDraft giving the invoice
 * its id before booking it; a default Invoice comes back when either step fails.
 */
#pragma once

#include "core/collection/collection_months.h"
#include "core/data/data_module.h"
#include "core/invoices/invoice.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_settings.h"
#include "core/invoices/invoice_store.h"
#include "core/store/statement.h"

// Small fixtures of invoices for the tests: a member, a free debtor's draft, and booking one.
namespace InvoiceBooks {

inline const QString Iban = QStringLiteral("NL91ABNA0417164300");

inline InvoiceSettings settings(Database& db)
{
    // Stored settings are loaded first and the payee fields are then overwritten, so tests do not
    // depend on what the database held.
    InvoiceSettings s = InvoiceSettings::load(db, QStringLiteral("Harmonie Excelsior"));
    s.iban = Iban;
    s.beneficiaryName = QStringLiteral("Muziekvereniging Harmonie Excelsior");
    s.address = QStringLiteral("Postbus 12\n1234 AB  Ergens");
    s.email = QStringLiteral("penningmeester@excelsior.example");
    s.paymentTermDays = 14;
    return s;
}

// A member by direct insert; returns the member number the register gave.
inline int addMember(Database& db, const QString& surname, const QString& contribution,
                     const QList<int>& paid = {}, bool activeMandate = false)
{
    QStringList flags;
    // Column names come from CollectionMonths::flagField and are quoted as identifiers, one
    // assignment per paid month.
    for (int month : paid)
        flags << QStringLiteral("\"%1\" = 1").arg(CollectionMonths::flagField(month));
    Statement insert(db.handle(),
                     QStringLiteral("INSERT INTO leden (Naam, Voornaam, Straat, Pcode, "
                                    "Plaats, Email, Contributie) VALUES (?, 'Piet', "
                                    "'Dorpsstraat 1', '1234 AB', 'Ergens', ?, ?)"));
    // The email is derived from the lowercased surname, so surnames should be unique per test.
    insert.bindAll({surname, surname.toLower() + QStringLiteral("@example.org"), contribution});
    insert.run();
    Statement number(db.handle(), QStringLiteral("SELECT LidNr FROM leden WHERE Naam = ?"));
    number.bind(1, surname);
    // 0 when the select yields no row.
    const int memberNumber = number.step() ? int(number.columnInt64(0)) : 0;
    // The update runs only when some month is given; an empty list would give an empty SET clause.
    if (!flags.isEmpty()) {
        Statement mark(db.handle(), QStringLiteral("UPDATE leden SET %1 WHERE LidNr = ?")
                                        .arg(flags.join(QStringLiteral(", "))));
        mark.bindAll({memberNumber});
        mark.run();
    }
    if (activeMandate) {
        Statement mandate(db.handle(),
                          QStringLiteral("INSERT INTO machtigingen (LidNr, Kenmerk, "
                                         "Ondertekend, Maandbedrag, Volgorde, Actief) "
                                         "VALUES (?, ?, '2025-01-15', 10, 'RCUR', 1)"));
        // The mandate reference is "LID" followed by the member number, e.g. LID3 for member 3.
        mandate.bindAll({memberNumber, QStringLiteral("LID%1").arg(memberNumber)});
        mandate.run();
    }
    return memberNumber;
}

inline Invoice draft(const QDate& date, const QList<qint64>& cents,
                     const QString& debtor = QStringLiteral("Sponsor B.V."))
{
    Invoice invoice;
    invoice.debtor.name = debtor;
    invoice.debtor.address = QStringLiteral("Industrieweg 4\n5678 CD  Elders");
    invoice.debtor.email = QStringLiteral("boekhouding@sponsor.example");
    invoice.invoiceDate = date;
    // Lines are numbered from 1 in the order of cents, and every line goes to account 702 with a
    // final 0.
    int line = 0;
    for (qint64 amount : cents)
        invoice.lines.append(
            {QStringLiteral("Advertentie %1").arg(++line), Money::fromCents(amount), 702, 0});
    return invoice;
}

// Saves and books a draft; the booked invoice, or one with id 0 when that failed.
inline Invoice booked(DataModule& data, Ledger& ledger, Invoice invoice)
{
    InvoiceStore store(data.Database1);
    if (!store.saveDraft(invoice))
        return {};
    Invoice result;
    // invoice.id is the id saveDraft wrote into the local copy; the booked state is read into
    // result.
    if (!InvoiceBooking(data, ledger).book(invoice.id, &result))
        return {};
    return result;
}

} // namespace InvoiceBooks
