/*
 * Works out one booking proposal per bank line by trying a fixed chain of matchers, each of which
 * reads the shared BankMatchData and returns true once it has decided. The first matcher that
 * returns true ends the chain, so a later matcher never overrides an earlier one. Matchers that
 * settle open items skip rows that isFree reports as taken. propose then claims the chosen rows in
 * the receivable or payable set, so lines must be proposed in a fixed order to get the same result
 * each time. release takes a proposal's rows out of that set again.
 */
#include "core/bankimport/bank_proposer.h"

#include "core/amount_format.h"
#include "core/bankimport/bank_import_store.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The line's size in euros with the sign dropped, so it can be compared with open amounts, which
// are positive: -1234 cents gives 12.34.
double euros(const BankEntry& entry)
{
    return double(qAbs(entry.amountCents)) / 100.0;
}

// Amounts less than half a cent apart count as equal, which absorbs double rounding: 12.34 and
// 12.3449 match, 12.34 and 12.35 do not.
bool sameAmount(double a, double b)
{
    return qAbs(a - b) < 0.005;
}

// An empty needle never matches, so an empty rule field or surname cannot match every line.
bool contains(const QString& haystack, const QString& needle)
{
    return !needle.isEmpty() && haystack.contains(needle, Qt::CaseInsensitive);
}

// The words of an open item's description that can name someone: four characters or more,
// with at least one letter, so dates and amounts do not count.
QStringList namingWords(const QString& description)
{
    // Splits on runs of non-word characters: "Factuur 1234 Jansen" gives Factuur, 1234 and Jansen,
    // and 1234 is then dropped because it has no character other than a digit or underscore.
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"));
    QStringList words;
    for (const QString& word : description.split(separators, Qt::SkipEmptyParts))
        if (word.size() >= 4 && word.contains(QRegularExpression(QStringLiteral("[^\\d_]"))))
            words << word;
    return words;
}

// The three fields the bank gives about the other side, joined with spaces so that a naming word
// may appear in any of them.
QString counterpartyText(const BankEntry& entry)
{
    return entry.counterpartyName + QLatin1Char(' ') + entry.remittanceText + QLatin1Char(' ') +
           entry.additionalInfo;
}

// Books the whole line on one account and carries no open items, so claim records nothing for it.
BankProposal accountProposal(int account, const QString& reason)
{
    BankProposal proposal;
    proposal.kind = BankProposal::Kind::Account;
    proposal.account = account;
    proposal.reason = reason;
    return proposal;
}

} // namespace

BankProposal BankProposer::propose(const BankEntry& entry)
{
    BankProposal proposal;
    // An unprocessable line gets the default proposal: no reason and nothing claimed.
    if (!entry.processable())
        return proposal;
    // Short-circuit evaluation runs the matchers in this order and stops at the first that returns
    // true. A matcher that returns true with Kind::None, as byInvoice can, still ends the search
    // and leaves the choice to the treasurer with its own reason.
    const bool found = byInvoice(entry, &proposal) || byRule(entry, &proposal) ||
                       byMember(entry, &proposal) || byOpenItem(entry, &proposal) ||
                       byRun(entry, &proposal) || byReturn(entry, &proposal) ||
                       byHistory(entry, &proposal);
    if (!found)
        proposal.reason = QStringLiteral("zelf kiezen");
    // Claims whatever rows the proposal carries, so no later line is offered them.
    claim(proposal);
    return proposal;
}

// The set is chosen by kind: only SettlePayable goes to payables, and every other kind goes to
// receivables.
void BankProposer::claim(const BankProposal& proposal)
{
    const bool payable = proposal.kind == BankProposal::Kind::SettlePayable;
    for (const BankProposal::OpenItem& item : proposal.items)
        claimed(payable).insert(item.rowId);
}

// Uses the same choice of set as claim, so it removes the rows from the set they were claimed in
// only when given a proposal of the same kind.
void BankProposer::release(const BankProposal& proposal)
{
    const bool payable = proposal.kind == BankProposal::Kind::SettlePayable;
    for (const BankProposal::OpenItem& item : proposal.items)
        claimed(payable).remove(item.rowId);
}

bool BankProposer::byInvoice(const BankEntry& entry, BankProposal* proposal) const
{
    bool byReference = false;
    // The flag only changes the wording of the reason: payment reference or invoice number.
    const QList<const BankMatchData::Invoice*> named = m_match.invoicesNamedBy(entry, &byReference);
    if (named.isEmpty())
        return false;
    const QString how = byReference ? QStringLiteral("betalingskenmerk") : QStringLiteral("nummer");
    QStringList numbers;
    for (const BankMatchData::Invoice* invoice : named)
        numbers << invoice->number;
    const QString which =
        QStringLiteral("factuur %1 (%2)").arg(numbers.join(QStringLiteral(", ")), how);
    if (entry.amountCents < 0) {
        // The payer's bank sent a payment back: the invoice's receivable opens again under its
        // own description, so the invoice reads as open once more.
        if ((!entry.reversal && entry.returnReason.isEmpty()) || named.size() != 1)
            return false;
        // Reached only for exactly one named invoice on a line that is marked as a reversal or
        // carries a return reason. Any other outgoing line that names invoices returned false
        // above, so the later matchers, byReturn among them, still try it.
        proposal->kind = BankProposal::Kind::ReopenReceivable;
        proposal->account = 211;
        proposal->reopenDescription = named.first()->description;
        proposal->reason = QStringLiteral("terugboeking betaling %1").arg(which);
        return true;
    }
    // Keeps the named invoices that have a receivable row, still have an amount open and are not
    // claimed by an earlier line. The others are skipped, not treated as errors.
    QList<BankProposal::OpenItem> items;
    double open = 0.0;
    for (const BankMatchData::Invoice* invoice : named) {
        if (invoice->receivableRow < 0 || invoice->open <= 0.0 ||
            !isFree(false, invoice->receivableRow))
            continue;
        items.append({invoice->receivableRow, invoice->open, invoice->description});
        open += invoice->open;
    }
    const double paid = euros(entry);
    // From here, returning true without setting a kind stops the chain and leaves the line to the
    // treasurer, with the reason saying why.
    proposal->kind = BankProposal::Kind::None;
    if (items.isEmpty()) {
        proposal->reason = QStringLiteral("%1 staat niet meer open; zelf kiezen").arg(which);
        return true;
    }
    // Several invoices in one payment are settled only when it pays them all exactly.
    if (items.size() > 1 && !sameAmount(open, paid)) {
        proposal->reason = QStringLiteral("%1: bedrag is niet het totaal; zelf kiezen").arg(which);
        return true;
    }
    // With one invoice open at 100.00, a payment of 40.00 settles it as a part payment, and 120.00
    // is refused here. With two invoices of 50.00 and 30.00, only a payment of 80.00 gets past the
    // check above.
    if (paid > open + 0.005) {
        proposal->reason = QStringLiteral("%1: meer betaald dan open (%2); zelf kiezen")
                               .arg(which, AmountFormat::currency(open));
        return true;
    }
    proposal->kind = BankProposal::Kind::SettleReceivables;
    // Each item carries the invoice's full open amount, even on a part payment; only the reason
    // mentions the part payment.
    proposal->items = items;
    proposal->reason =
        sameAmount(open, paid)
            ? which
            : QStringLiteral("%1, deelbetaling (open %2)").arg(which, AmountFormat::currency(open));
    return true;
}

bool BankProposer::byRule(const BankEntry& entry, BankProposal* proposal) const
{
    const QString iban = BankImportStore::normalisedIban(entry.counterpartyIban);
    // Rules are tried in list order and the first that fits wins. Every filled-in condition must
    // hold and empty ones are ignored. A wholly empty rule is skipped, so it cannot catch every
    // line. The name is tested against the counterparty name only, the text against the remittance
    // text only.
    for (const BankImportRule& rule : m_match.rules) {
        if (rule.isEmpty())
            continue;
        if (!rule.counterpartyIban.isEmpty() &&
            BankImportStore::normalisedIban(rule.counterpartyIban) != iban)
            continue;
        if (!rule.nameContains.isEmpty() && !contains(entry.counterpartyName, rule.nameContains))
            continue;
        if (!rule.textContains.isEmpty() && !contains(entry.remittanceText, rule.textContains))
            continue;
        *proposal = accountProposal(rule.account, QStringLiteral("afspraak"));
        return true;
    }
    return false;
}

bool BankProposer::byMember(const BankEntry& entry, BankProposal* proposal) const
{
    // Only money in is matched to members.
    if (entry.amountCents <= 0)
        return false;
    const auto member =
        m_match.membersByIban.constFind(BankImportStore::normalisedIban(entry.counterpartyIban));
    // An unknown IBAN lets the chain go on. A known member always ends it in this method, either
    // by settling a receivable or by booking on the contribution account, so byOpenItem and the
    // later matchers never see that member's payments.
    if (member == m_match.membersByIban.constEnd())
        return false;
    // The member's open receivables: those of our collections, then those that name them.
    QList<const BankMatchData::OpenItem*> candidates;
    // Candidates are first the receivables linked to this member's collections in any run, then
    // every receivable whose description contains the surname. A receivable may appear twice,
    // which does no harm because the first fit returns.
    for (const BankMatchData::Run& run : m_match.runs)
        for (const BankMatchData::Collected& collected : run.collected)
            if (collected.memberNumber == member->number)
                if (const auto* item = m_match.receivableOf(collected))
                    candidates << item;
    for (const BankMatchData::OpenItem& item : m_match.receivables)
        if (member->surname.size() >= 2 && contains(item.description, member->surname))
            candidates << &item;
    // The first free candidate of the same amount wins, so receivables from collections come
    // before those matched by name.
    for (const BankMatchData::OpenItem* item : candidates) {
        if (isFree(false, item->rowId) && sameAmount(item->amount, euros(entry))) {
            proposal->kind = BankProposal::Kind::SettleReceivables;
            proposal->items = {{item->rowId, item->amount, item->description}};
            proposal->reason = QStringLiteral("lid %1, open post").arg(member->number);
            return true;
        }
    }
    *proposal =
        accountProposal(m_match.contributionAccount,
                        QStringLiteral("lid %1 (%2)").arg(member->number).arg(member->name));
    return true;
}

bool BankProposer::byOpenItem(const BankEntry& entry, BankProposal* proposal) const
{
    // The direction picks the table and its claim set: money in against receivables, money out,
    // and a zero amount, against payables.
    const bool in = entry.amountCents > 0;
    const QList<BankMatchData::OpenItem>& items = in ? m_match.receivables : m_match.payables;
    const QString text = counterpartyText(entry);
    const BankMatchData::OpenItem* match = nullptr;
    // An item must be unclaimed, have the same amount, and have at least one naming word in the
    // counterparty text.
    for (const BankMatchData::OpenItem& item : items) {
        if (!isFree(!in, item.rowId) || !sameAmount(item.amount, euros(entry)))
            continue;
        const QStringList words = namingWords(item.description);
        const bool named = std::any_of(words.begin(), words.end(),
                                       [&](const QString& word) { return contains(text, word); });
        if (!named)
            continue;
        // Returning false on two candidates lets the later matchers (run, return, history) still
        // try the line.
        if (match)
            return false; // two candidates: the treasurer chooses
        match = &item;
    }
    if (!match)
        return false;
    proposal->kind = in ? BankProposal::Kind::SettleReceivables : BankProposal::Kind::SettlePayable;
    proposal->items = {{match->rowId, match->amount, match->description}};
    proposal->reason = QStringLiteral("open post \"%1\"").arg(match->description);
    return true;
}

bool BankProposer::byRun(const BankEntry& entry, BankProposal* proposal) const
{
    // Only credits that are not reversals and whose batch id names one of our runs are matched.
    if (entry.amountCents <= 0 || entry.reversal)
        return false;
    const BankMatchData::Run* run = m_match.runWithBatch(entry.batchId);
    if (!run)
        return false;
    QList<BankProposal::OpenItem> items;
    double total = 0.0;
    // With an end-to-end id, only collections with that id count; without one, the whole run
    // counts. A batch credit of 150.00 for three collections of 50.00 settles all three. If one is
    // already claimed, the total is 100.00 and nothing is proposed.
    for (const BankMatchData::Collected& collected : run->collected) {
        if (!entry.endToEndId.isEmpty() && collected.endToEndId != entry.endToEndId)
            continue;
        if (const auto* item = m_match.receivableOf(collected);
            item && isFree(false, item->rowId)) {
            items.append({item->rowId, item->amount, item->description});
            total += item->amount;
        }
    }
    if (items.isEmpty() || !sameAmount(total, euros(entry)))
        return false;
    proposal->kind = BankProposal::Kind::SettleReceivables;
    proposal->items = items;
    proposal->runId = run->runId;
    proposal->reason = QStringLiteral("incasso %1").arg(run->runId);
    return true;
}

const BankMatchData::Collected* BankProposer::returnedCollection(const BankEntry& entry) const
{
    const QString iban = BankImportStore::normalisedIban(entry.counterpartyIban);
    // Without a member for this IBAN, only an end-to-end id can find the collection.
    const auto member = m_match.membersByIban.constFind(iban);
    const BankMatchData::Collected* found = nullptr;
    for (const BankMatchData::Run& run : m_match.runs)
        for (const BankMatchData::Collected& collected : run.collected) {
            // A match by end-to-end id returns at once and beats any match by member and amount.
            if (!entry.endToEndId.isEmpty() && collected.endToEndId == entry.endToEndId)
                return &collected;
            if (member != m_match.membersByIban.constEnd() &&
                collected.memberNumber == member->number &&
                sameAmount(collected.amount, euros(entry)))
                found = &collected; // the latest run of that member and amount
        }
    return found;
}

bool BankProposer::byReturn(const BankEntry& entry, BankProposal* proposal) const
{
    // Only outgoing lines that are reversals or carry a return reason count. The proposal sets no
    // items, so claim records nothing for it.
    if (entry.amountCents >= 0 || (!entry.reversal && entry.returnReason.isEmpty()))
        return false;
    const BankMatchData::Collected* collected = returnedCollection(entry);
    if (!collected)
        return false;
    // With only the reversal flag and a collection described as "Contributie", the reopened
    // receivable is described as "Storno storno Contributie". An empty collection description uses
    // the counterparty name instead.
    const QString code =
        entry.returnReason.isEmpty() ? QStringLiteral("storno") : entry.returnReason;
    const QString what =
        collected->description.isEmpty() ? entry.counterpartyName : collected->description;
    proposal->kind = BankProposal::Kind::ReopenReceivable;
    proposal->account = 211;
    proposal->runId = collected->runId;
    proposal->memberNumber = collected->memberNumber;
    proposal->months = collected->months;
    proposal->reopenDescription = QStringLiteral("Storno %1 %2").arg(code, what);
    proposal->reason = QStringLiteral("storno %1, incasso %2").arg(code).arg(collected->runId);
    return true;
}

bool BankProposer::byHistory(const BankEntry& entry, BankProposal* proposal) const
{
    const QString iban = BankImportStore::normalisedIban(entry.counterpartyIban);
    if (iban.isEmpty())
        return false;
    // value() gives 0 for an IBAN with no history, so zero or less means there is nothing to
    // repeat.
    const int account = m_match.lastAccount.value(iban);
    if (account <= 0)
        return false;
    *proposal = accountProposal(account, QStringLiteral("als vorige keer"));
    return true;
}
