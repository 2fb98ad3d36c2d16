/*
 * Builds, once per bank file, the in-memory picture the proposals are matched against, then
 * answers lookups on it. load calls one helper per table: members keyed by normalised IBAN, the
 * open receivables and payables, the active collection runs with their active lines, and the
 * booked invoices. loadInvoices must run after the receivables are read, since it links each
 * invoice to a receivable by description. The query methods return pointers into the struct's own
 * lists, so they stay valid only while those lists are not changed.
 */
#include "core/bankimport/bank_match_data.h"

#include "core/bankimport/bank_import_store.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/pain008_writer.h"
#include "core/data/data_module.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/invoice_numbering.h"
#include "core/store/statement.h"

#include <QRegularExpression>

namespace {

QList<BankMatchData::OpenItem> openItems(Database& db, const QString& table)
{
    QList<BankMatchData::OpenItem> items;
    // Ordered by date and then rowid, so the oldest item of a description comes first;
    // loadInvoices relies on that order.
    Statement st(db.handle(), QStringLiteral("SELECT rowid, Datum, Omschrijving, Bedrag FROM %1 "
                                             "ORDER BY Datum, rowid")
                                  .arg(table));
    while (st.step())
        items.append({st.columnInt64(0), QDate::fromString(st.column(1).toString(), Qt::ISODate),
                      st.column(2).toString(), st.columnDouble(3)});
    return items;
}

QHash<QString, BankMatchData::Member> membersWithIban(Database& db)
{
    QHash<QString, BankMatchData::Member> byIban;
    Statement st(db.handle(), QStringLiteral("SELECT LidNr, Voornaam, Naam, BankGiro FROM leden "
                                             "WHERE BankGiro <> '' ORDER BY LidNr"));
    while (st.step()) {
        const QString iban = BankImportStore::normalisedIban(st.column(3).toString());
        // Members come in number order and the first one kept for an IBAN wins, so on a shared
        // account the lowest member number is the one matched.
        if (iban.size() < 15 || byIban.contains(iban))
            continue; // an old giro number, or a second member on the same account
        const QString surname = st.column(2).toString().trimmed();
        // Trimming after joining means an empty first name leaves just the surname, without a
        // leading space.
        const QString name =
            (st.column(1).toString().trimmed() + QLatin1Char(' ') + surname).trimmed();
        byIban.insert(iban, {int(st.columnInt64(0)), name, surname});
    }
    return byIban;
}

QList<BankMatchData::Run> collectionRuns(Database& db)
{
    QList<BankMatchData::Run> runs;
    Statement st(db.handle(), QStringLiteral("SELECT RunId, MsgId FROM incassoruns WHERE "
                                             "Status = 'actief' ORDER BY RunId"));
    while (st.step()) {
        BankMatchData::Run run;
        run.runId = int(st.columnInt64(0));
        const QString messageId = st.column(1).toString();
        // Both the message id and the payment-information id of every sequence are kept, so a bank
        // line that quotes either the whole file or one of its batches finds the run.
        run.batchIds << messageId;
        for (auto sequence : {DirectDebitSequence::First, DirectDebitSequence::Recurring,
                              DirectDebitSequence::OneOff, DirectDebitSequence::Final})
            run.batchIds << Pain008Writer::paymentInfoId(messageId, sequence);
        runs << run;
    }
    // Prepared once and reused: reset and a fresh bind per run. The LEFT JOIN with COALESCE gives
    // an empty description when a collection line has no journal line, and receivableOf then finds
    // no receivable for it.
    Statement lines(db.handle(),
                    QStringLiteral("SELECT r.LidNr, r.EndToEndId, r.Bedrag, r.Maanden, "
                                   "COALESCE(j.Omschrijving, '') FROM incassoregels r "
                                   "LEFT JOIN journaal j ON j.JrNr = r.JrNr "
                                   "WHERE r.RunId = ? AND r.Status = 'actief' ORDER BY r.rowid"));
    for (BankMatchData::Run& run : runs) {
        lines.reset();
        lines.bind(1, run.runId);
        while (lines.step())
            run.collected.append({run.runId, int(lines.columnInt64(0)), lines.column(1).toString(),
                                  lines.columnDouble(2), lines.column(3).toString(),
                                  lines.column(4).toString()});
    }
    return runs;
}

// Each booked invoice with what its receivable (by description) still holds.
void loadInvoices(Database& db, BankMatchData& match)
{
    // Only the first receivable with a given description is kept, which by the order of openItems
    // is the oldest. The pointers point into match.receivables, which is not changed while this
    // function runs.
    QHash<QString, const BankMatchData::OpenItem*> byDescription;
    for (const BankMatchData::OpenItem& item : match.receivables)
        if (!byDescription.contains(item.description))
            byDescription.insert(item.description, &item);
    Statement st(db.handle(), QStringLiteral("SELECT Nummer, Kenmerk, Omschrijving FROM facturen "
                                             "WHERE Status = 'geboekt' AND Soort = 'factuur' "
                                             "ORDER BY FactuurId"));
    while (st.step()) {
        BankMatchData::Invoice invoice{st.column(0).toString(), st.column(1).toString(),
                                       st.column(2).toString()};
        // An invoice without a receivable of the same description keeps receivableRow -1 and open
        // 0.
        if (const BankMatchData::OpenItem* item = byDescription.value(invoice.description)) {
            invoice.receivableRow = item->rowId;
            invoice.open = item->amount;
        }
        // The index is taken before the append, so it is the position the invoice will have; a
        // later invoice with the same number replaces the earlier one in invoiceByNumber.
        const int index = int(match.invoices.size());
        match.invoices << invoice;
        match.invoiceByNumber.insert(invoice.number, index);
        if (!invoice.reference.isEmpty())
            match.invoiceByReference.insert(invoice.reference, index);
    }
}

} // namespace

BankMatchData BankMatchData::load(DataModule& data, const QString& associationName)
{
    Database& db = data.Database1;
    BankMatchData match;
    match.membersByIban = membersWithIban(db);
    match.receivables = openItems(db, QStringLiteral("teontvangen"));
    match.payables = openItems(db, QStringLiteral("tebetalen"));
    match.runs = collectionRuns(db);
    loadInvoices(db, match);
    BankImportStore store(db);
    match.rules = store.rules();
    match.lastAccount = store.lastAccountPerCounterparty();
    match.contributionAccount = CreditorSettings::load(db, associationName).incomeAccount;
    return match;
}

const BankMatchData::Run* BankMatchData::runWithBatch(const QString& batchId) const
{
    // Without this check an entry with no batch id could match a run that stored an empty id.
    if (batchId.isEmpty())
        return nullptr;
    for (const Run& run : runs)
        if (run.batchIds.contains(batchId, Qt::CaseInsensitive))
            return &run;
    return nullptr;
}

const BankMatchData::OpenItem* BankMatchData::receivableOf(const Collected& collected) const
{
    if (collected.description.isEmpty())
        return nullptr;
    for (const OpenItem& item : receivables)
        if (item.description == collected.description &&
            qAbs(item.amount - collected.amount) < 0.005)
            return &item;
    return nullptr;
}

QList<const BankMatchData::Invoice*> BankMatchData::invoicesNamedBy(const BankEntry& entry,
                                                                    bool* byReference) const
{
    QList<const Invoice*> named;
    // Returns before byReference is set, so the caller must not read that flag when the list is
    // empty.
    if (invoices.isEmpty())
        return named;
    // Adds each invoice once, however often the text names it.
    const auto add = [&](const QHash<QString, int>& index, const QString& key) {
        const auto found = index.constFind(key);
        if (found != index.constEnd() && !named.contains(&invoices[*found]))
            named << &invoices[*found];
    };
    *byReference = true;
    if (!entry.structuredReference.isEmpty())
        add(invoiceByReference, CreditorReference::compact(entry.structuredReference));
    const QString text = entry.remittanceText + QLatin1Char(' ') + entry.additionalInfo;
    // RF references in the free text count only when the structured reference named nothing.
    if (named.isEmpty())
        for (const QString& reference : CreditorReference::findIn(text))
            add(invoiceByReference, reference);
    if (!named.isEmpty())
        return named;
    *byReference = false;
    // Four digits, a hyphen and four to nine digits, not touching another digit or hyphen, so
    // "12026-0001" or "2026-0001-5" are not taken. The parts are run through
    // InvoiceNumbering::format before the lookup, so "2026-00012" looks up the number format(2026,
    // 12) gives; "factuur 2026-0001 en 2026-0002" names two invoices.
    static const QRegularExpression number(
        QStringLiteral("(?<![\\d-])(\\d{4})-(\\d{4,9})(?![\\d-])"));
    for (QRegularExpressionMatchIterator it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        add(invoiceByNumber,
            InvoiceNumbering::format(match.captured(1).toInt(), match.captured(2).toInt()));
    }
    return named;
}
