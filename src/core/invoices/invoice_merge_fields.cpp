/*
 * Fills invoice placeholders into the text of a letter or e-mail. placeholders() gives the fixed
 * list of codes with their descriptions for the editor, and value() turns one code into text for
 * an invoice on a given day. merge() walks that list and replaces every occurrence of each code,
 * ignoring letter case, so text that is not one of these codes stays as it was.
 */
#include "core/invoices/invoice_merge_fields.h"

#include "core/invoices/creditor_reference.h"

namespace {

QString dateText(const QDate& date)
{
    // An invalid or unset date gives an empty string, so the placeholder disappears from the text
    // instead of printing a date.
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

namespace InvoiceMergeFields {

const QList<Placeholder>& placeholders()
{
    // Built once on the first call and shared after that; merge() replaces the codes in this
    // order.
    static const QList<Placeholder> list{
        {QStringLiteral("<factuurnummer>"), QStringLiteral("nummer van de factuur")},
        {QStringLiteral("<factuurdatum>"), QStringLiteral("datum van de factuur")},
        {QStringLiteral("<vervaldatum>"), QStringLiteral("uiterste betaaldatum")},
        {QStringLiteral("<factuurbedrag>"), QStringLiteral("totaal van de factuur")},
        {QStringLiteral("<openstaand>"), QStringLiteral("nog te betalen")},
        {QStringLiteral("<betalingskenmerk>"), QStringLiteral("betalingskenmerk (RF)")},
        {QStringLiteral("<debiteur>"), QStringLiteral("naam van de debiteur")},
        {QStringLiteral("<dagenoverdatum>"), QStringLiteral("dagen na de vervaldatum")},
    };
    return list;
}

QString value(const Invoice& invoice, const QString& code, const QDate& today)
{
    // The code is lowered first, so "<FactuurNummer>" takes the same branch as "<factuurnummer>";
    // every literal compared below is lowercase.
    const QString key = code.toLower();
    if (key == u"<factuurnummer>")
        return invoice.number;
    if (key == u"<factuurdatum>")
        return dateText(invoice.invoiceDate);
    if (key == u"<vervaldatum>")
        return dateText(invoice.dueDate);
    if (key == u"<factuurbedrag>")
        return invoice.total().currency();
    if (key == u"<openstaand>")
        return invoice.open.currency();
    if (key == u"<betalingskenmerk>")
        return CreditorReference::printed(invoice.reference);
    if (key == u"<debiteur>")
        return invoice.debtor.name;
    // Clamped at zero: due 10-03 with today 15-03 gives 5, and today 05-03 would give -5, shown as
    // 0; an invoice without a due date gives 0.
    if (key == u"<dagenoverdatum>")
        return QString::number(
            invoice.dueDate.isValid() ? std::max<qint64>(0, invoice.dueDate.daysTo(today)) : 0);
    return {};
}

QString merge(const QString& text, const Invoice& invoice, const QDate& today)
{
    QString merged = text;
    // value() is called once for each code, also for codes that do not occur in the text.
    for (const Placeholder& placeholder : placeholders())
        merged.replace(placeholder.code, value(invoice, placeholder.code, today),
                       Qt::CaseInsensitive);
    return merged;
}

} // namespace InvoiceMergeFields
