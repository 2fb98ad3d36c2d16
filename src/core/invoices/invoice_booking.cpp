/*
 * Books, credits and settles invoices against the ledger and the invoice tables. bookAll and
 * credit load and check first, then hand a list of steps to inOneTransaction. That function writes
 * pending window edits, runs the steps in one transaction and commits only when every step
 * succeeds. An invoice is tied to its receivable on 211 only by its booking description, which
 * receivableRow searches for.
 */
#include "core/invoices/invoice_booking.h"

#include "core/collection/collection_months.h"
#include "core/data/data_module.h"
#include "core/entry/entry_posting.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/invoice_numbering.h"
#include "core/invoices/invoice_store.h"
#include "core/ledger/ledger.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

constexpr int Receivables = 211;

Result failed(const QString& what, const QString& error)
{
    // This is used when opening the transaction, a step or the commit fails, so the appended
    // sentence tells the user that nothing was booked.
    return Result::failure(QStringLiteral("%1: %2 Er is niets geboekt.").arg(what, error));
}

Result execute(Database& db, const QString& sql, const QVariantList& values)
{
    // Binds the values to the ? placeholders in order; a failed bind or run returns the
    // statement's error text.
    Statement st(db.handle(), sql);
    if (!st.bindAll(values) || !st.run())
        return Result::failure(st.error());
    return Result::success();
}

// The row of the invoice's receivable on 211, -1 when it is settled.
qint64 receivableRow(Database& db, const Invoice& invoice)
{
    // The lowest rowid wins when more than one item has the same description; -1 also means no
    // item exists.
    Statement st(db.handle(), QStringLiteral("SELECT rowid FROM teontvangen WHERE Omschrijving = ? "
                                             "ORDER BY rowid LIMIT 1"));
    st.bind(1, invoice.bookingDescription());
    return st.step() ? st.columnInt64(0) : -1;
}

// Number, journal lines and the head's new state; the lines' journal numbers first, as
// the database refuses changes to the lines of a booked invoice.
Result post(DataModule& data, Ledger& ledger, Invoice& invoice, bool credit)
{
    Database& db = data.Database1;
    int year = invoice.invoiceDate.year();
    if (const Result taken = InvoiceNumbering::take(db, year, &invoice.number); !taken)
        return taken;
    int sequence = 0;
    // The year and sequence are read back from the number, so the two columns stored below agree
    // with it.
    InvoiceNumbering::parse(invoice.number, &year, &sequence);
    // Credit notes get no RF reference; an invoice gets one made from the digits of its number.
    invoice.reference =
        credit ? QString() : CreditorReference::make(InvoiceNumbering::digits(invoice.number));
    const QString description = invoice.bookingDescription();
    for (int i = 0; i < invoice.lines.size(); ++i) {
        InvoiceLine& line = invoice.lines[i];
        // A credit note's lines are already negated, so a 25.00 invoice line becomes -25.00 on the
        // note and is posted as 25.00 from 211 back to income.
        const Result posted =
            credit ? ledger.PostJournalEntry(Receivables, line.incomeAccount, description,
                                             invoice.invoiceDate, -line.amount)
                   : ledger.PostJournalEntry(line.incomeAccount, Receivables, description,
                                             invoice.invoiceDate, line.amount);
        if (!posted)
            return posted;
        line.journalNumber = posted.lastJournalNumber;
        // Lines are numbered from 1 in list order.
        if (const Result kept = execute(db,
                                        QStringLiteral("UPDATE facturregels SET JrNr = ? "
                                                       "WHERE FactuurId = ? AND Regel = ?"),
                                        {line.journalNumber, invoice.id, i + 1});
            !kept)
            return kept;
    }
    invoice.bookedAt = QDateTime::currentDateTime();
    // The Status = 'concept' condition keeps this update from touching an invoice that is no
    // longer a draft.
    return execute(db,
                   QStringLiteral("UPDATE facturen SET Nummer = ?, Jaar = ?, Volgnummer = ?, "
                                  "Kenmerk = ?, Omschrijving = ?, Geboekt = ?, Status = "
                                  "'geboekt' WHERE FactuurId = ? AND Status = 'concept'"),
                   {invoice.number, year, sequence, invoice.reference, description,
                    invoice.bookedAt.toString(Qt::ISODate), invoice.id});
}

// The months a contribution invoice asks for count as paid while it stands, as those of
// a collection run do; a credit note gives them back.
Result markMonths(DataModule& data, const Invoice& invoice, bool paid)
{
    // Debtors outside the register and invoices without months leave the register untouched.
    if (!invoice.debtor.isMember() || invoice.contributionMonths.isEmpty())
        return Result::success();
    QStringList assignments;
    QStringList fields;
    for (int month : invoice.contributionMonths) {
        fields << CollectionMonths::flagField(month);
        // This gives one assignment per month, so months 1 and 3 give two pairs joined into a
        // single UPDATE of the member's row.
        assignments << QStringLiteral("\"%1\" = %2").arg(fields.last()).arg(paid ? 1 : 0);
    }
    const Result done = execute(data.Database1,
                                QStringLiteral("UPDATE leden SET %1 WHERE LidNr = ?")
                                    .arg(assignments.join(QStringLiteral(", "))),
                                {invoice.debtor.memberNumber});
    if (done)
        data.ledentabel.valuesChangedExternally(fields);
    return done;
}
// The steps of a booking as one transaction, after the edits windows left pending on the
// tables it writes; what the window must redraw, with the last journal line.
Result inOneTransaction(DataModule& data, const QString& what,
                        const QList<std::function<Result()>>& steps)
{
    // Pending edits are written before the transaction opens, and a failure there stops the
    // booking before anything is posted.
    if (const Result posted = PendingEdits::postAll(
            {&data.rekeningtabel, &data.journaaltabel, &data.ontvangentabel, &data.ledentabel});
        !posted)
        return posted;
    Transaction transaction(data.Database1);
    if (!transaction.isOpen())
        return failed(what, transaction.error());
    // Steps run in list order, and the first failure skips the rest and the commit.
    for (const auto& step : steps)
        if (const Result done = step(); !done)
            return failed(what, done.error);
    if (!transaction.commit())
        return failed(what, transaction.error());
    // Changes are marked and the redraw flags returned only after the commit.
    data.changes.markChanged();
    return Result::success(data.journaaltabel.unfilteredCount())
        .changed(Result::Accounts | Result::Journal | Result::Receivables | Result::Members);
}

} // namespace

Result InvoiceBooking::book(qint64 draftId, Invoice* booked)
{
    QList<Invoice> done;
    // A single draft goes through bookAll, so it shares the same checks and transaction.
    const Result result = bookAll({draftId}, booked ? &done : nullptr);
    if (result && booked && !done.isEmpty())
        *booked = done.first();
    return result;
}

Result InvoiceBooking::bookAll(const QList<qint64>& draftIds, QList<Invoice>* booked)
{
    const QString what = draftIds.size() == 1
                             ? QStringLiteral("De factuur kan niet worden geboekt")
                             : QStringLiteral("De facturen kunnen niet worden geboekt");
    InvoiceStore store(m_data.Database1);
    QList<Invoice> invoices;
    // Every draft is loaded and checked before any step is built, so one bad draft refuses the
    // whole batch with nothing written. In a batch the reason is prefixed with the debtor's name.
    for (qint64 id : draftIds) {
        Invoice invoice;
        if (const Result loaded = store.load(id, &invoice); !loaded)
            return loaded;
        if (invoice.isBooked())
            return Result::failure(QStringLiteral("Factuur %1 is al geboekt.").arg(invoice.number));
        if (const Result checked = store.check(invoice); !checked)
            return draftIds.size() == 1 ? checked
                                        : Result::failure(QStringLiteral("%1: %2").arg(
                                              invoice.debtor.name, checked.error));
        invoices << invoice;
    }
    QList<std::function<Result()>> steps;
    // The lambdas hold pointers into invoices, which is not resized afterwards, so the number that
    // post gives is seen by the later steps. AddReceivable must come after post because its
    // description includes that number.
    for (Invoice& each : invoices) {
        Invoice* invoice = &each;
        steps << [this, invoice] {
            return post(m_data, m_ledger, *invoice, false);
        } << [this, invoice] {
            return m_ledger.AddReceivable(invoice->bookingDescription(), invoice->invoiceDate,
                                          invoice->total());
        } << [this, invoice] { return markMonths(m_data, *invoice, true); };
    }
    // The totals once for the whole batch: they are sums over the journal.
    steps << [&] { return m_ledger.RecomputeTotals(EntryPosting::incomeTotals(), false); };
    const Result done = inOneTransaction(m_data, what, steps);
    if (done && booked) {
        booked->clear();
        // The drafts are reloaded in the order of draftIds, so the caller gets the numbers and
        // journal numbers as stored.
        for (qint64 id : draftIds) {
            Invoice invoice;
            store.load(id, &invoice);
            booked->append(invoice);
        }
    }
    return done;
}

Result InvoiceBooking::credit(qint64 invoiceId, const QDate& date, Invoice* creditNote)
{
    const QString what = QStringLiteral("De creditnota kan niet worden geboekt");
    InvoiceStore store(m_data.Database1);
    Invoice original;
    if (const Result loaded = store.load(invoiceId, &original); !loaded)
        return loaded;
    if (original.kind == InvoiceKind::CreditNote)
        return Result::failure(QStringLiteral("Een creditnota kan niet worden gecrediteerd."));
    if (!original.isBooked())
        return Result::failure(QStringLiteral("Een concept wordt niet gecrediteerd maar "
                                              "verwijderd."));
    if (original.status == InvoiceStatus::Credited)
        return Result::failure(QStringLiteral("Factuur %1 is al gecrediteerd met creditnota %2.")
                                   .arg(original.number, original.creditedBy));
    if (!date.isValid() || date < original.invoiceDate)
        return Result::failure(QStringLiteral("De datum van de creditnota ligt voor de "
                                              "factuurdatum."));
    // The note copies the debtor and every line with its amount negated and no journal number.
    Invoice note;
    note.kind = InvoiceKind::CreditNote;
    note.debtor = original.debtor;
    note.invoiceDate = date;
    note.dueDate = date;
    note.creditOf = original.id;
    for (const InvoiceLine& line : original.lines)
        note.lines.append({line.description, -line.amount, line.incomeAccount, 0});
    // The receivable is looked up before anything is written, under the original's description; -1
    // means it was settled in full.
    const qint64 receivable = receivableRow(m_data.Database1, original);
    const Result done = inOneTransaction(
        m_data, what,
        {
            [&] { return store.saveDraft(note); },
            [&] { return post(m_data, m_ledger, note, true); },
            // What was still open is settled by the credit; what was paid already stays on 211 as
            // a negative item: to be paid back.
            [&] {
                // For a 30.00 invoice that is still unpaid, its 30.00 item is settled. For one
                // already paid in full, no item is left, so a new item of -30.00 is added.
                return receivable >= 0 ? m_ledger.SettleReceivable(receivable, original.total())
                                       : m_ledger.AddReceivable(original.bookingDescription(), date,
                                                                -original.total());
            },
            [&] {
                // Only an invoice still marked 'geboekt' becomes credited.
                return execute(m_data.Database1,
                               QStringLiteral("UPDATE facturen SET Status = 'gecrediteerd' WHERE "
                                              "FactuurId = ? AND Status = 'geboekt'"),
                               {original.id});
            },
            [&] { return markMonths(m_data, original, false); },
            [&] { return m_ledger.RecomputeTotals(EntryPosting::incomeTotals(), false); },
        });
    if (done && creditNote)
        store.load(note.id, creditNote);
    return done;
}

Result InvoiceBooking::settle(qint64 invoiceId, int financialAccount, const QDate& date,
                              Money amount)
{
    InvoiceStore store(m_data.Database1);
    Invoice invoice;
    if (const Result loaded = store.load(invoiceId, &invoice); !loaded)
        return loaded;
    // Drafts, paid invoices and credited invoices are refused, and their status is named.
    if (invoice.status != InvoiceStatus::Open && invoice.status != InvoiceStatus::PartlyPaid)
        return Result::failure(QStringLiteral("Factuur %1 staat niet open (%2).")
                                   .arg(invoice.number, Invoice::statusText(invoice.status)));
    const qint64 receivable = receivableRow(m_data.Database1, invoice);
    if (receivable < 0)
        return Result::failure(
            QStringLiteral("De openstaande post van factuur %1 is niet gevonden.")
                .arg(invoice.number));
    EntryPosting posting(m_data, m_ledger);
    // The amount is passed in euros, and EntryPosting writes the journal line and the settlement.
    return posting.settleReceivable(receivable, financialAccount, invoice.bookingDescription(),
                                    date, amount.toEuros());
}
