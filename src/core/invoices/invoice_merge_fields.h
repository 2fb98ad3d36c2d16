#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/invoices/invoice.h"

// The placeholders a letter or e-mail about an invoice (a reminder) fills in, beside the
// member's own: replaced wherever they occur, without regard to letter case.
namespace InvoiceMergeFields {
struct Placeholder
{
    QString code;        // "<factuurnummer>"
    QString description; // for the editor's list: "nummer van de factuur"
};

// <factuurnummer>, <factuurdatum>, <vervaldatum>, <factuurbedrag>, <openstaand>,
// <betalingskenmerk>, <debiteur>, <dagenoverdatum>.
const QList<Placeholder>& placeholders();
// The value of one code for the invoice on `today` (dates "dd-MM-yyyy", amounts "€ 25,00",
// the reference printed in groups of four); empty for an unknown code.
QString value(const Invoice& invoice, const QString& code, const QDate& today);
// The text with every placeholder replaced.
QString merge(const QString& text, const Invoice& invoice, const QDate& today);
} // namespace InvoiceMergeFields
