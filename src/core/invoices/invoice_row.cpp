/*
 * Maps rows of facturen to Invoice heads. columns() lists the selected columns in the fixed order
 * that read() indexes by position. openJoin() supplies the receivable row count and cent sum per
 * description as t, and read() derives the status and open amount from the stored status, the kind
 * and those sums. A change to a column must be made in columns() and in read()'s indices together.
 */
#include "core/invoices/invoice_row.h"

#include "core/collection/collection_months.h"
#include "core/store/statement.h"

namespace {

// Booked: what its receivable still holds decides, gone being paid.
InvoiceStatus bookedStatus(Money total, bool hasReceivable, Money open)
{
    // No receivable rows, or a sum at or below zero, counts as paid.
    if (!hasReceivable || open.cents() <= 0)
        return InvoiceStatus::Paid;
    // Open while nothing is paid off: a total of 25,00 with 25,00 open gives Open, and with 10,00
    // open gives PartlyPaid.
    return open >= total ? InvoiceStatus::Open : InvoiceStatus::PartlyPaid;
}

// "<ISO time> <address>": the time holds no space.
void readMailing(const QString& stored, QDateTime* at, QString* address)
{
    // A NULL subquery result or text without a space leaves both outputs as they were.
    const qsizetype space = stored.indexOf(u' ');
    if (space < 0)
        return;
    *at = QDateTime::fromString(stored.left(space), Qt::ISODate);
    *address = stored.mid(space + 1);
}

} // namespace

namespace InvoiceRow {

QString columns()
{
    // Columns 18 and 19 give the number of the invoice this one credits and of the credit note
    // that credits this one; columns 20 and 21 give the latest mailing of each kind by rowid, as
    // time and address joined by a space for readMailing().
    return QStringLiteral(
        "f.FactuurId, f.Soort, f.Nummer, f.LidNr, f.Naam, f.Adres, f.Email, f.Factuurdatum, "
        "f.Vervaldatum, f.Kenmerk, f.Status, f.Totaal, f.CreditnotaVan, f.Geboekt, "
        "f.ContributieJaar, f.ContributieMaanden, t.Rijen, t.Centen, "
        "(SELECT Nummer FROM facturen o WHERE o.FactuurId = f.CreditnotaVan), "
        "(SELECT Nummer FROM facturen c WHERE c.CreditnotaVan = f.FactuurId), "
        "(SELECT Verzonden || ' ' || Adres FROM factuurverzendingen v WHERE v.FactuurId = "
        "f.FactuurId AND v.Soort = 'factuur' ORDER BY v.rowid DESC LIMIT 1), "
        "(SELECT Verzonden || ' ' || Adres FROM factuurverzendingen v WHERE v.FactuurId = "
        "f.FactuurId AND v.Soort = 'herinnering' ORDER BY v.rowid DESC LIMIT 1), "
        "(SELECT COUNT(*) FROM factuurverzendingen v WHERE v.FactuurId = f.FactuurId AND "
        "v.Soort = 'herinnering')");
}

QString openJoin(const QString& only)
{
    // `only` is placed inside the subquery, so its placeholders come before those of the outer
    // query.
    const QString narrowed =
        only.isEmpty() ? QString()
                       : QStringLiteral("WHERE Omschrijving IN (SELECT f.Omschrijving FROM "
                                        "facturen f %1)")
                             .arg(only);
    // Receivables are matched to invoices by description, and drafts never match, so their t
    // columns stay NULL.
    return QStringLiteral("LEFT JOIN (SELECT Omschrijving, COUNT(*) AS Rijen, "
                          "SUM(fx_cents(Bedrag)) AS Centen FROM teontvangen %1 GROUP BY "
                          "Omschrijving) t ON t.Omschrijving = f.Omschrijving AND f.Status <> "
                          "'concept'")
        .arg(narrowed);
}

QString storedKind(InvoiceKind kind)
{
    return kind == InvoiceKind::CreditNote ? QStringLiteral("creditnota")
                                           : QStringLiteral("factuur");
}

Invoice read(const Statement& st)
{
    Invoice invoice;
    invoice.id = st.columnInt64(0);
    invoice.kind =
        st.column(1).toString() == u"creditnota" ? InvoiceKind::CreditNote : InvoiceKind::Invoice;
    invoice.number = st.column(2).toString();
    invoice.debtor.memberNumber = int(st.columnInt64(3));
    invoice.debtor.name = st.column(4).toString();
    invoice.debtor.address = st.column(5).toString();
    invoice.debtor.email = st.column(6).toString();
    invoice.invoiceDate = QDate::fromString(st.column(7).toString(), Qt::ISODate);
    invoice.dueDate = QDate::fromString(st.column(8).toString(), Qt::ISODate);
    invoice.reference = st.column(9).toString();
    const QString status = st.column(10).toString();
    // Totaal is stored in euros as a real number, while the open sum is read in cents.
    const Money total = Money::fromEuros(st.columnDouble(11));
    invoice.creditOf = st.columnInt64(12);
    invoice.bookedAt = QDateTime::fromString(st.column(13).toString(), Qt::ISODate);
    invoice.contributionYear = int(st.columnInt64(14));
    invoice.contributionMonths = CollectionMonths::parse(st.column(15).toString());
    const bool hasReceivable = st.columnInt64(16) > 0;
    const Money open = Money::fromCents(st.columnInt64(17));
    invoice.creditOfNumber = st.column(18).toString();
    invoice.creditedBy = st.column(19).toString();
    readMailing(st.column(20).toString(), &invoice.mailedAt, &invoice.mailedTo);
    readMailing(st.column(21).toString(), &invoice.remindedAt, &invoice.remindedTo);
    invoice.reminders = int(st.columnInt64(22));
    // The cases are checked in order: drafts first, then credited invoices and every credit note,
    // then booked invoices by their receivables.
    if (status == u"concept") {
        invoice.status = InvoiceStatus::Draft;
        invoice.open = total;
    } else if (status == u"gecrediteerd" || invoice.kind == InvoiceKind::CreditNote) {
        invoice.status = InvoiceStatus::Credited;
        // A credit note shows nothing open, while a credited invoice keeps whatever its
        // receivables still hold.
        invoice.open = invoice.kind == InvoiceKind::CreditNote ? Money() : open;
    } else {
        invoice.status = bookedStatus(total, hasReceivable, open);
        // A booked invoice without receivables shows zero open.
        invoice.open = hasReceivable ? open : Money();
    }
    return invoice;
}

} // namespace InvoiceRow
