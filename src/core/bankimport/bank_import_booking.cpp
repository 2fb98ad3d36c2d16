/*
 * Books the ticked lines of a bank import into the ledger within one database transaction. book()
 * first checks every ticked line with problem(), so one bad line books nothing; it then stores the
 * statements that have ticked lines, posts each ticked line through bookLine(), which picks
 * bookToAccount(), settle() or reopen() by the proposal's kind, and records the line's import key
 * with the journal number it got. Totals are recomputed and the transaction committed only at the
 * end, and every failure returns before commit().
 */
#include "core/bankimport/bank_import_booking.h"

#include "core/bankimport/bank_description.h"
#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/members/contribution_marks.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

// The receivables and payables accounts; a proposal of kind Account may not post to either.
constexpr int kReceivables = 211;
constexpr int kPayables = 201;

double euros(const BankEntry& entry)
{
    // Always positive; the direction comes from which account is passed first to PostJournalEntry.
    // Example: -1250 cents gives 12.5.
    return double(qAbs(entry.amountCents)) / 100.0;
}

QString lineName(const BankImportLine& line)
{
    // Names the line by its date and counterparty, or by the remittance text when no name was
    // given.
    return QStringLiteral("De regel van %1 (%2)")
        .arg(line.entry.bookingDate.toString(QStringLiteral("dd-MM-yyyy")),
             line.entry.counterpartyName.isEmpty() ? line.entry.remittanceText
                                                   : line.entry.counterpartyName);
}

} // namespace

QString BankImportBooking::problem(const BankImportLine& line, int bankAccount)
{
    const BankProposal& p = line.proposal;
    // Checked in this order, so a line that is not processed is reported as such before its
    // account or amount.
    if (line.state == BankImportLine::State::NotProcessed)
        return lineName(line) + QStringLiteral(" wordt niet verwerkt.");
    // Bank accounts are 101 to 109; an unmapped IBAN gives 0 and ends here, as does a statement
    // index out of range, for which value() yields a default statement.
    if (bankAccount < 101 || bankAccount > 109)
        return lineName(line) + QStringLiteral(" hoort bij een rekening zonder bankrekening.");
    // Zero fits no direction, so it is refused before the kind is looked at, and the sign tests
    // below need only exclude the wrong side.
    if (line.entry.amountCents == 0)
        return lineName(line) + QStringLiteral(" heeft bedrag nul.");
    switch (p.kind) {
    case BankProposal::Kind::None:
        return lineName(line) + QStringLiteral(" heeft nog geen rekening; kies er een of vink de "
                                               "regel uit.");
    case BankProposal::Kind::Account:
        // 211 and 201 are refused here; they are reached only through the settle and reopen kinds.
        if (!ChartOfAccounts::isPostingAccount(p.account) || p.account == kReceivables ||
            p.account == kPayables || p.account == bankAccount)
            return lineName(line) +
                   QStringLiteral(" kan niet op rekening %1 worden geboekt.").arg(p.account);
        return {};
    case BankProposal::Kind::SettleReceivables:
        // Any number of receivables may be settled by one receipt, a batch included.
        return p.items.isEmpty() || line.entry.amountCents < 0
                   ? lineName(line) + QStringLiteral(" is geen ontvangst van een openstaande post.")
                   : QString();
    case BankProposal::Kind::SettlePayable:
        // A payment settles exactly one payable.
        return p.items.size() != 1 || line.entry.amountCents > 0
                   ? lineName(line) + QStringLiteral(" is geen betaling van een openstaande post.")
                   : QString();
    case BankProposal::Kind::ReopenReceivable:
        // A reopened receivable comes only from money going out, a returned collection.
        return line.entry.amountCents > 0
                   ? lineName(line) + QStringLiteral(" is geen teruggeboekte incasso.")
                   : QString();
    }
    return {};
}

Result BankImportBooking::book(const QList<StatementToStore>& statements,
                               const QList<BankImportLine>& lines, bool CombinedGroup440)
{
    // Every ticked line is checked before the transaction opens, so the first problem is reported
    // and nothing is written.
    for (const BankImportLine& line : lines)
        if (line.ticked)
            if (const QString why =
                    problem(line, statements.value(line.statement).statement.account);
                !why.isEmpty())
                return Result::failure(why + QStringLiteral(" Er is niets geboekt."));
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    BankImportStore store(m_data.Database1);
    // Ids stay 0 for statements without ticked lines; no ticked line refers to them.
    QList<qint64> ids(statements.size(), 0);
    for (int i = 0; i < statements.size(); ++i)
        if (statements[i].hasTickedLines)
            if (const Result stored = store.addStatement(statements[i].statement, &ids[i]); !stored)
                return stored;
    // Journal number of the last posted line; stays 0 when no line was ticked.
    int last = 0;
    for (const BankImportLine& line : lines) {
        if (!line.ticked)
            continue;
        const int bank = statements[line.statement].statement.account;
        if (const Result booked = bookLine(line, bank, &last); !booked)
            return booked;
        // Only an Account proposal records its account with the line; settlements store 0.
        const int account =
            line.proposal.kind == BankProposal::Kind::Account ? line.proposal.account : 0;
        if (const Result kept = store.addLine(line.entry.importKey, last, ids[line.statement],
                                              line.entry.counterpartyIban, account);
            !kept)
            return kept;
    }
    // Returning here, as on every failure above, happens before commit().
    if (last == 0)
        return Result::failure(QStringLiteral("Er is geen regel aangevinkt; er is niets geboekt."));
    // Totals are recomputed inside the same transaction, so they are committed together with the
    // lines.
    if (const Result totals = m_ledger.RecomputeAllTotals(CombinedGroup440); !totals)
        return totals;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    m_data.changes.markChanged();
    // Carries the last journal number and flags the parts of the books that changed.
    return Result::success(last).changed(Result::Accounts | Result::Journal | Result::Receivables |
                                         Result::Payables);
}

Result BankImportBooking::bookLine(const BankImportLine& line, int bankAccount, int* journalNumber)
{
    switch (line.proposal.kind) {
    case BankProposal::Kind::Account:
        return bookToAccount(line, bankAccount, journalNumber);
    case BankProposal::Kind::SettleReceivables:
    case BankProposal::Kind::SettlePayable:
        return settle(line, bankAccount, journalNumber);
    case BankProposal::Kind::ReopenReceivable:
        return reopen(line, bankAccount, journalNumber);
    case BankProposal::Kind::None:
        break;
    }
    // For kind None this returns the no-account message; book() already refuses such a line before
    // posting anything.
    return Result::failure(problem(line, bankAccount));
}

Result BankImportBooking::bookToAccount(const BankImportLine& line, int bankAccount,
                                        int* journalNumber)
{
    // Money in: the chosen account first and the bank second; money out swaps them.
    const bool in = line.entry.amountCents > 0;
    const int account = line.proposal.account;
    const Result posted = m_ledger.PostJournalEntry(
        in ? account : bankAccount, in ? bankAccount : account, BankDescription::of(line.entry),
        line.entry.bookingDate, euros(line.entry));
    *journalNumber = posted.lastJournalNumber;
    return posted;
}

Result BankImportBooking::settle(const BankImportLine& line, int bankAccount, int* journalNumber)
{
    // Direction follows the kind, not the sign; problem() has already checked that they agree.
    const bool in = line.proposal.kind == BankProposal::Kind::SettleReceivables;
    const double amount = euros(line.entry);
    const Result posted =
        m_ledger.PostJournalEntry(in ? kReceivables : bankAccount, in ? bankAccount : kPayables,
                                  BankDescription::of(line.entry), line.entry.bookingDate, amount);
    if (!posted)
        return posted;
    *journalNumber = posted.lastJournalNumber;
    // One item takes what came in, a part or more included; a batch settles each of its own.
    const bool single = line.proposal.items.size() == 1;
    for (const BankProposal::OpenItem& item : line.proposal.items) {
        // Example: one open item of 50.00 with 60.00 received is settled with 60.00; a batch of
        // items of 10.00 and 15.00 settles each with its own amount.
        const double settled = single ? amount : item.amount;
        const Result done = in ? m_ledger.SettleReceivable(item.rowId, settled)
                               : m_ledger.SettlePayable(item.rowId, settled);
        if (!done)
            return done;
    }
    return posted;
}

Result BankImportBooking::reopen(const BankImportLine& line, int bankAccount, int* journalNumber)
{
    const double amount = euros(line.entry);
    // The description comes from the proposal, fitted to the journal, and serves both the journal
    // line and the new receivable.
    const QString description = BankDescription::fitted(line.proposal.reopenDescription);
    // The bank first and receivables second, the reverse of a receipt that settles a receivable.
    const Result posted = m_ledger.PostJournalEntry(bankAccount, kReceivables, description,
                                                    line.entry.bookingDate, amount);
    if (!posted)
        return posted;
    *journalNumber = posted.lastJournalNumber;
    // The returned amount is opened again as a receivable with the same description and date.
    if (const Result added = m_ledger.AddReceivable(description, line.entry.bookingDate, amount);
        !added)
        return added;
    if (const Result cleared = clearCollectedMonths(line.proposal, posted.lastJournalNumber);
        !cleared)
        return cleared;
    return posted;
}

// The months go back to unpaid and the member's collection no longer counts as done, so the
// next run may collect them again.
Result BankImportBooking::clearCollectedMonths(const BankProposal& proposal, int returnJournal)
{
    const QStringList& fields = ContributionMarks::fields(ContributionMarks::CurrentYear);
    QStringList cleared;
    // Example: months "3, 11" clear fields[2] and fields[10]; a part that is not 1 to 12, or not a
    // number, is skipped.
    for (const QString& month : proposal.months.split(u',', Qt::SkipEmptyParts)) {
        const int number = month.trimmed().toInt();
        if (number >= 1 && number <= 12)
            cleared << fields[number - 1];
    }
    Database& db = m_data.Database1;
    // The member row is updated only when at least one month was valid, and the member table is
    // told which fields changed.
    if (!cleared.isEmpty()) {
        QStringList sets;
        for (const QString& field : cleared)
            sets << QStringLiteral("\"%1\" = 0").arg(field);
        Statement st(db.handle(), QStringLiteral("UPDATE leden SET %1 WHERE LidNr = ?")
                                      .arg(sets.join(QStringLiteral(", "))));
        if (!st.bindAll({proposal.memberNumber}) || !st.run())
            return Result::failure(st.error());
        m_data.ledentabel.valuesChangedExternally(cleared);
    }
    // The line keeps its return's journal line: a later run collects that open receivable
    // again instead of booking the income a second time.
    Statement st(db.handle(), QStringLiteral("UPDATE incassoregels SET Status = 'gestorneerd', "
                                             "StornoJrNr = ? WHERE RunId = ? AND LidNr = ? AND "
                                             "Maanden = ? AND Status = 'actief'"));
    // The run's line is matched on the exact months text and only while still 'actief', so it is
    // marked returned once, with the return's journal number stored.
    if (!st.bindAll({returnJournal, proposal.runId, proposal.memberNumber, proposal.months}) ||
        !st.run())
        return Result::failure(st.error());
    return Result::success();
}
