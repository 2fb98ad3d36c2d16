/*
 * Reads and writes invoices in facturen and their lines in facturregels. Drafts are checked and
 * saved together with their lines, and they can be removed only while they are still drafts.
 * Booked invoices are only read, apart from recording mailings against them. Every read goes
 * through query(), which selects the heads through InvoiceRow and then fetches their lines in one
 * more query; list() builds the conditions, but applies statuses afterwards because the status is
 * derived.
 */
#include "core/invoices/invoice_store.h"

#include "core/collection/collection_months.h"
#include "core/data/chart_of_accounts.h"
#include "core/invoices/invoice_row.h"
#include "core/invoices/invoice_settings.h"
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

#include <QHash>
#include <sqlite3.h>

namespace {

bool isIncomeAccount(int account)
{
    // The same range as InvoiceSettings::check: 701 to 799, and a posting account.
    return account > 700 && account < 800 && ChartOfAccounts::isPostingAccount(account);
}

Result readFailure(const QString& error)
{
    return Result::failure(QStringLiteral("De facturen kunnen niet worden gelezen: %1").arg(error));
}

Result writeFailure(const QString& error)
{
    return Result::failure(QStringLiteral("De factuur kan niet worden opgeslagen: %1").arg(error));
}

QString isoDate(const QDate& date)
{
    // An invalid date is stored as an empty string.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// The lines of the invoices with these ids, by invoice.
QHash<qint64, QList<InvoiceLine>> linesOf(const Database& db, const QList<qint64>& ids)
{
    QHash<qint64, QList<InvoiceLine>> lines;
    if (ids.isEmpty())
        return lines;
    // With more than one id no condition is added: all lines are read and grouped by invoice, and
    // query() looks up only the ids it holds.
    const bool one = ids.size() == 1;
    Statement st(db.handle(),
                 QStringLiteral("SELECT FactuurId, Omschrijving, Bedrag, Rekening, JrNr FROM "
                                "facturregels %1 ORDER BY FactuurId, Regel")
                     .arg(one ? QStringLiteral("WHERE FactuurId = ?") : QString()));
    if (one)
        st.bind(1, ids.first());
    // The ORDER BY keeps each invoice's lines in their saved order.
    while (st.step())
        lines[st.columnInt64(0)].append({st.column(1).toString(),
                                         Money::fromEuros(st.columnDouble(2)),
                                         int(st.columnInt64(3)), int(st.columnInt64(4))});
    return lines;
}

// `one`: the condition picks a single invoice, whose receivables alone are summed.
QList<Invoice> query(const Database& db, const QString& where, const QVariantList& values,
                     Result* result, bool one = false)
{
    QList<Invoice> invoices;
    // Drafts sort last, because the comparison is 0 for booked invoices; the rest sort by date,
    // year, sequence and id.
    Statement st(db.handle(), QStringLiteral("SELECT %1 FROM facturen f %2 %3 ORDER BY "
                                             "f.Status = 'concept', f.Factuurdatum, f.Jaar, "
                                             "f.Volgnummer, f.FactuurId")
                                  .arg(InvoiceRow::columns(),
                                       InvoiceRow::openJoin(one ? where : QString()), where));
    // Therefore the values are bound twice, first for the subquery and then for the outer WHERE,
    // in the order they appear in the text.
    if (!values.isEmpty() && !st.bindAll(one ? values + values : values)) {
        *result = readFailure(st.error());
        return {};
    }
    QList<qint64> ids;
    while (st.step()) {
        invoices << InvoiceRow::read(st);
        ids << invoices.last().id;
    }
    // A step that stops on an error instead of at the end gives no invoices and a read failure.
    if (!st.ok() || !st.isValid()) {
        *result = readFailure(st.error());
        return {};
    }
    // An invoice without lines gets an empty list.
    const QHash<qint64, QList<InvoiceLine>> lines = linesOf(db, ids);
    for (Invoice& invoice : invoices)
        invoice.lines = lines.value(invoice.id);
    *result = Result::success();
    return invoices;
}

} // namespace

Result InvoiceStore::check(const Invoice& invoice) const
{
    if (invoice.debtor.name.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de debiteur in."));
    if (!invoice.invoiceDate.isValid())
        return Result::failure(QStringLiteral("Vul een geldige factuurdatum in."));
    // A due date may be left unset; saveDraft() then fills it from the settings.
    if (invoice.dueDate.isValid() && invoice.dueDate < invoice.invoiceDate)
        return Result::failure(QStringLiteral("De vervaldatum ligt voor de factuurdatum."));
    if (invoice.lines.isEmpty())
        return Result::failure(QStringLiteral("Een factuur heeft ten minste één regel."));
    for (int i = 0; i < invoice.lines.size(); ++i) {
        const InvoiceLine& line = invoice.lines[i];
        if (line.description.trimmed().isEmpty())
            return Result::failure(QStringLiteral("Regel %1 heeft geen omschrijving.").arg(i + 1));
        if (!isIncomeAccount(line.incomeAccount))
            return Result::failure(QStringLiteral("Regel %1: rekening %2 is geen "
                                                  "opbrengstrekening.")
                                       .arg(i + 1)
                                       .arg(line.incomeAccount));
    }
    const bool credit = invoice.kind == InvoiceKind::CreditNote;
    // A credit note's total must be below zero and an invoice's above zero; a total of zero is
    // refused for both.
    if ((!credit && invoice.total().cents() <= 0) || (credit && invoice.total().cents() >= 0))
        return Result::failure(
            QStringLiteral("Het totaal van de factuur moet groter dan nul zijn."));
    return Result::success();
}

Result InvoiceStore::saveDraft(Invoice& invoice)
{
    // Any invoice with a number counts as booked here, whatever isBooked() says.
    if (invoice.isBooked() || !invoice.number.isEmpty())
        return Result::failure(QStringLiteral("Een geboekte factuur kan niet worden gewijzigd; "
                                              "maak een creditnota."));
    if (const Result checked = check(invoice); !checked)
        return checked;
    // An existing id is reloaded, so a draft that was booked in the meantime is refused.
    if (invoice.id > 0) {
        Invoice stored;
        if (const Result loaded = load(invoice.id, &stored); !loaded)
            return loaded;
        if (stored.isBooked())
            return Result::failure(QStringLiteral("Factuur %1 is al geboekt en kan niet meer "
                                                  "worden gewijzigd; maak een creditnota.")
                                       .arg(stored.number));
    }
    // An unset due date becomes the invoice date plus the payment term: 1 March with 30 days gives
    // 31 March.
    if (!invoice.dueDate.isValid())
        invoice.dueDate = InvoiceSettings::load(m_db, QString()).dueDate(invoice.invoiceDate);
    // The head and all its lines are written in one Transaction, committed only after the last
    // line.
    Transaction transaction(m_db);
    if (!transaction.isOpen())
        return writeFailure(transaction.error());
    // A member number, credited invoice or contribution year of 0 or less is stored as NULL.
    const QVariantList head{
        InvoiceRow::storedKind(invoice.kind),
        invoice.debtor.memberNumber > 0 ? QVariant(invoice.debtor.memberNumber) : QVariant(),
        invoice.debtor.name.trimmed(),
        invoice.debtor.address.trimmed(),
        invoice.debtor.email.trimmed(),
        isoDate(invoice.invoiceDate),
        isoDate(invoice.dueDate),
        invoice.total().toEuros(),
        invoice.creditOf > 0 ? QVariant(invoice.creditOf) : QVariant(),
        invoice.contributionYear > 0 ? QVariant(invoice.contributionYear) : QVariant(),
        CollectionMonths::stored(invoice.contributionMonths)};
    if (invoice.id > 0) {
        // Status = 'concept' in the WHERE keeps a booked row from being overwritten.
        Statement st(
            m_db.handle(),
            QStringLiteral("UPDATE facturen SET Soort = ?, LidNr = ?, Naam = ?, Adres = ?, "
                           "Email = ?, Factuurdatum = ?, Vervaldatum = ?, Totaal = ?, "
                           "CreditnotaVan = ?, ContributieJaar = ?, ContributieMaanden "
                           "= ? WHERE FactuurId = ? AND Status = 'concept'"));
        if (!st.bindAll(head + QVariantList{invoice.id}) || !st.run())
            return writeFailure(st.error());
        // The old lines are deleted and all lines are inserted again, numbered from 1.
        Statement clear(m_db.handle(),
                        QStringLiteral("DELETE FROM facturregels WHERE FactuurId = ?"));
        if (!clear.bindAll({invoice.id}) || !clear.run())
            return writeFailure(clear.error());
    } else {
        Statement st(m_db.handle(),
                     QStringLiteral("INSERT INTO facturen (Soort, LidNr, Naam, Adres, Email, "
                                    "Factuurdatum, Vervaldatum, Totaal, CreditnotaVan, "
                                    "ContributieJaar, ContributieMaanden, Status) VALUES (?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, 'concept')"));
        if (!st.bindAll(head) || !st.run())
            return writeFailure(st.error());
        // The new row id is stored in the invoice before the lines refer to it.
        invoice.id = sqlite3_last_insert_rowid(m_db.handle());
    }
    Statement line(m_db.handle(), QStringLiteral("INSERT INTO facturregels (FactuurId, Regel, "
                                                 "Omschrijving, Bedrag, Rekening) VALUES (?, ?, "
                                                 "?, ?, ?)"));
    for (int i = 0; i < invoice.lines.size(); ++i) {
        const InvoiceLine& l = invoice.lines[i];
        // One prepared statement serves every line and is reset before each new binding.
        line.reset();
        if (!line.bindAll({invoice.id, i + 1, l.description.trimmed(), l.amount.toEuros(),
                           l.incomeAccount}) ||
            !line.run())
            return writeFailure(line.error());
    }
    if (!transaction.commit())
        return writeFailure(transaction.error());
    return Result::success();
}

Result InvoiceStore::saveDrafts(QList<Invoice>& invoices)
{
    // Ids given inside a transaction that is undone no longer exist.
    QList<qint64> ids;
    for (const Invoice& invoice : invoices)
        ids << invoice.id;
    // On failure every invoice gets back its id from before, so drafts that were new in this batch
    // are new again.
    const auto undo = [&](const Result& failure) {
        for (int i = 0; i < invoices.size(); ++i)
            invoices[i].id = ids[i];
        return failure;
    };
    Transaction transaction(m_db);
    if (!transaction.isOpen())
        return writeFailure(transaction.error());
    // Stops at the first draft that fails and puts its debtor's name before the message; the outer
    // transaction is then left uncommitted.
    for (Invoice& invoice : invoices)
        if (const Result saved = saveDraft(invoice); !saved)
            return undo(
                Result::failure(QStringLiteral("%1: %2").arg(invoice.debtor.name, saved.error)));
    if (!transaction.commit())
        return undo(writeFailure(transaction.error()));
    return Result::success();
}

Result InvoiceStore::removeDraft(qint64 id)
{
    Invoice stored;
    // An id that does not exist fails here with load()'s message.
    if (const Result loaded = load(id, &stored); !loaded)
        return loaded;
    if (stored.isBooked())
        return Result::failure(QStringLiteral("Factuur %1 is geboekt en kan niet worden "
                                              "verwijderd; maak een creditnota.")
                                   .arg(stored.number));
    Transaction transaction(m_db);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // The lines are deleted before the head, and the head delete again requires the draft status.
    for (const QString& sql : {QStringLiteral("DELETE FROM facturregels WHERE FactuurId = ?"),
                               QStringLiteral("DELETE FROM facturen WHERE FactuurId = ? AND "
                                              "Status = 'concept'")}) {
        Statement st(m_db.handle(), sql);
        if (!st.bindAll({id}) || !st.run())
            return Result::failure(
                QStringLiteral("De factuur kan niet worden verwijderd: %1").arg(st.error()));
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}

Result InvoiceStore::load(qint64 id, Invoice* invoice) const
{
    Result result;
    // The last argument is true, so only this invoice's receivables are summed.
    const QList<Invoice> found =
        query(m_db, QStringLiteral("WHERE f.FactuurId = ?"), {id}, &result, true);
    if (!result)
        return result;
    if (found.isEmpty())
        return Result::failure(QStringLiteral("De factuur bestaat niet (meer)."));
    *invoice = found.first();
    return Result::success();
}

Result InvoiceStore::loadByNumber(const QString& number, Invoice* invoice) const
{
    Result result;
    const QList<Invoice> found =
        query(m_db, QStringLiteral("WHERE f.Nummer = ?"), {number.trimmed()}, &result, true);
    if (!result)
        return result;
    if (found.isEmpty())
        return Result::failure(QStringLiteral("Factuur %1 bestaat niet.").arg(number.trimmed()));
    *invoice = found.first();
    return Result::success();
}

QList<Invoice> InvoiceStore::list(const InvoiceFilter& filter, Result* result) const
{
    QStringList conditions;
    QVariantList values;
    if (filter.from.isValid()) {
        // Dates are compared as ISO text, which sorts the same way as the dates.
        conditions << QStringLiteral("f.Factuurdatum >= ?");
        values << isoDate(filter.from);
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("f.Factuurdatum <= ?");
        values << isoDate(filter.to);
    }
    if (const QString debtor = filter.debtor.trimmed(); !debtor.isEmpty()) {
        // Text that is a whole number also matches the member number; otherwise NULL is bound,
        // which equals nothing. For example, "12" matches member 12, any name containing "12" in
        // any case, and any invoice number containing "12".
        bool number = false;
        const int memberNumber = debtor.toInt(&number);
        conditions << QStringLiteral("(f.LidNr = ? OR instr(lower(f.Naam), lower(?)) > 0 OR "
                                     "instr(f.Nummer, ?) > 0)");
        values << (number ? QVariant(memberNumber) : QVariant()) << debtor << debtor;
    }
    Result read;
    QList<Invoice> invoices = query(
        m_db,
        conditions.isEmpty() ? QString()
                             : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")),
        values, &read);
    // The status is derived in read(), so it is filtered after the query instead of in SQL.
    if (!filter.statuses.isEmpty())
        invoices.removeIf(
            [&](const Invoice& invoice) { return !filter.statuses.contains(invoice.status); });
    // result may be null when the caller does not need it.
    if (result)
        *result = read;
    return invoices;
}

Money InvoiceStore::totalOpen(const QList<Invoice>& invoices)
{
    Money total;
    // Only Open and PartlyPaid invoices add to the total; drafts, paid and credited invoices add
    // nothing.
    for (const Invoice& invoice : invoices)
        if (invoice.status == InvoiceStatus::Open || invoice.status == InvoiceStatus::PartlyPaid)
            total += invoice.open;
    return total;
}

QList<Invoice> InvoiceStore::withMoneyOpen(Result* result) const
{
    QList<Invoice> invoices = list({}, result);
    // Keeps booked invoices with any open amount other than zero, negative amounts and credited
    // invoices included.
    invoices.removeIf(
        [](const Invoice& invoice) { return !invoice.isBooked() || invoice.open.cents() == 0; });
    return invoices;
}

Result InvoiceStore::recordMailing(qint64 id, bool reminder, const QDateTime& at,
                                   const QString& address)
{
    // INSERT ... SELECT adds a row only when the invoice exists and is not a draft.
    Statement st(m_db.handle(),
                 QStringLiteral("INSERT INTO factuurverzendingen (FactuurId, Soort, Verzonden, "
                                "Adres) SELECT FactuurId, ?, ?, ? FROM facturen WHERE FactuurId "
                                "= ? AND Status <> 'concept'"));
    if (!st.bindAll({reminder ? QStringLiteral("herinnering") : QStringLiteral("factuur"),
                     at.toString(Qt::ISODate), address.trimmed(), id}) ||
        !st.run())
        return Result::failure(
            QStringLiteral("Dat de factuur is gemaild, kan niet worden vastgelegd: %1")
                .arg(st.error()));
    // No inserted row means the invoice is missing or is a draft; both cases are reported as not
    // booked.
    if (sqlite3_changes(m_db.handle()) != 1)
        return Result::failure(QStringLiteral("Dat de factuur is gemaild, kan niet worden "
                                              "vastgelegd: zij is niet geboekt."));
    return Result::success();
}

Result InvoiceStore::memberDebtor(int memberNumber, InvoiceDebtor* debtor) const
{
    Statement st(m_db.handle(), QStringLiteral("SELECT Voornaam, Naam, Straat, Pcode, Plaats, "
                                               "Email FROM leden WHERE LidNr = ?"));
    // A member missing from leden and a failed bind give the same message.
    if (!st.bindAll({memberNumber}) || !st.step())
        return Result::failure(
            QStringLiteral("Lid %1 staat niet in de ledenlijst.").arg(memberNumber));
    *debtor = InvoiceDebtor::member(memberNumber, st.column(0).toString(), st.column(1).toString(),
                                    st.column(2).toString(), st.column(3).toString(),
                                    st.column(4).toString(), st.column(5).toString());
    return Result::success();
}
