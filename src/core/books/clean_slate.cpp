/*
 * Guards and performs the clean slate. check() reads the invoices that still have money open and
 * refuses, naming up to five of them and the sum of all their open amounts. run() repeats that
 * check and posts the pending edits of the four tables. It then empties the journal and both
 * open-item tables, zeroes every balance and deletes the statement tables, all inside one
 * transaction that commits only when every step succeeded. The static texts are the messages the
 * window shows before and after.
 */
#include "core/books/clean_slate.h"

#include "core/books/whole_table_changes.h"
#include "core/data/data_module.h"
#include "core/invoices/invoice_store.h"
#include "core/store/pending_edits.h"
#include "core/store/transaction.h"

CleanSlate::CleanSlate(DataModule& data) : m_data(data) {}

QString CleanSlate::confirmationQuestion(const QString& administration)
{
    return QStringLiteral("Alle boekingen van %1 worden gewist: het journaal, de saldi van alle "
                          "rekeningen, de openstaande posten en de ingelezen bankafschriften. "
                          "De leden, de rekeningen zelf, de begroting en de instellingen "
                          "blijven.\n\nWeet u zeker dat u met een schone lei wilt beginnen?")
        .arg(administration);
}

QString CleanSlate::doneText(const QString& administration)
{
    return QStringLiteral("De %1 is leeggemaakt. Alle boekingen moeten opnieuw worden gedaan; "
                          "bankafschriften kunnen opnieuw worden ingelezen.")
        .arg(administration);
}

Result CleanSlate::check() const
{
    Result read;
    const QList<Invoice> open = InvoiceStore(m_data.Database1).withMoneyOpen(&read);
    // A failed read is returned as it stands, so an unreadable invoice store is never taken to
    // mean that no invoice is open.
    if (!read)
        return read;
    if (open.isEmpty())
        return Result::success();
    QStringList numbers;
    Money total;
    // Every open amount counts in the total, but only the first five numbers are listed: with
    // seven open invoices the text names five and ends in "...", while the total still covers all
    // seven.
    for (const Invoice& invoice : open) {
        total += invoice.open;
        if (numbers.size() < 5)
            numbers << invoice.number;
    }
    if (open.size() > 5)
        numbers << QStringLiteral("...");
    return Result::failure(
        QStringLiteral("Er is niets gewist. %1 nog geld open (%2, samen %3). Met een schone lei "
                       "zouden hun openstaande posten verdwijnen en zouden ze als betaald gelden. "
                       "Boek eerst de betalingen of crediteer ze in het venster Facturen.")
            .arg(open.size() == 1 ? QStringLiteral("Er staat bij 1 factuur")
                                  : QStringLiteral("Er staat bij %1 facturen").arg(open.size()),
                 numbers.join(QStringLiteral(", ")), total.currency()));
}

Result CleanSlate::run()
{
    // run() checks again itself, so a caller that skipped check() still cannot wipe while invoices
    // have money open.
    if (const Result invoices = check(); !invoices)
        return invoices;
    // Pending edits of the four tables are posted before the transaction opens; a failure there
    // returns before anything is deleted.
    if (const Result posted = PendingEdits::postAll({&m_data.rekeningtabel, &m_data.journaaltabel,
                                                     &m_data.betalentabel, &m_data.ontvangentabel});
        !posted)
        return posted;
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // Each step runs only while all earlier ones succeeded; the first failure stays in wiped and
    // every later step is skipped.
    Result wiped = WholeTableChanges::empty(m_data.journaaltabel);
    if (wiped)
        wiped = WholeTableChanges::zeroEveryBalance(m_data);
    if (wiped)
        wiped = WholeTableChanges::empty(m_data.betalentabel);
    if (wiped)
        wiped = WholeTableChanges::empty(m_data.ontvangentabel);
    // The bank statements' lines were booked by journal lines that are gone now: forgotten
    // with them, the same statement can be read and booked again. Which IBAN is which bank
    // account, and the treasurer's rules, are no bookings and stay.
    for (const char* table : {"afschriftregels", "bankafschriften"})
        if (wiped)
            wiped =
                m_data.Database1.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // Returning here leaves the transaction uncommitted, so the books stay as they were, as the
    // class promises.
    if (!wiped)
        return wiped;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success(0);
}
