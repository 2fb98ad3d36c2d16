/*
 * Validates and posts the bookings of the entry windows. Each public post method first turns the
 * amount into whole cents and checks its accounts, refusing before anything is touched. It then
 * hands a Booking, an open-item step and a list of totals to run(). run() performs the journal
 * line, the open-item step and the totals recomputation in that order inside one Transaction,
 * stops at the first failure without committing, and on success marks the data as changed and
 * returns the highest journal number the steps reported together with their combined changes.
 */
#include "core/entry/entry_posting.h"

#include <algorithm>
#include <functional>

#include "core/books/posting_sequence.h"
#include "core/data/data_module.h"
#include "core/entry/account_list_layout.h"
#include "core/entry/financial_options.h"
#include "core/ledger/ledger.h"
#include "core/store/transaction.h"

namespace {
bool isMoneyAccount(int account)
{
    // The ranges leave out 110, so a total account such as 100 or 110 is refused as a financial
    // account.
    return (account >= 101 && account <= 109) || (account >= 111 && account <= 115);
}

bool isListAccount(int base, int account)
{
    // An account counts as a list account when the layout for that base gives it a row.
    return AccountListLayout(base).rowForAccount(account) >= 0;
}

Result refused(const QString& message)
{
    return Result::failure(message);
}

const QString zeroAmount = QStringLiteral("Het bedrag is nul; er is niets geboekt.");
} // namespace

EntryPosting::EntryPosting(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

QList<int> EntryPosting::incomeTotals()
{
    return {100, 110, 700, 710, 720, 730, 740, 750, 760};
}

QList<int> EntryPosting::expenseTotals()
{
    return {100, 110, 400, 410, 420, 430, 440, 450, 460, 490};
}

QList<int> EntryPosting::moneyTotals()
{
    return {100, 110};
}

int EntryPosting::lastJournalNumber() const
{
    // Uses the unfiltered count, so a filter on the journal does not change the number.
    return m_data.journaaltabel.unfilteredCount();
}

Result EntryPosting::postIncome(int incomeAccount, int financialAccount, const QString& description,
                                const QDate& date, double amount)
{
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return refused(zeroAmount);
    if (!isListAccount(AccountListLayout::IncomeBase, incomeAccount))
        return refused(QStringLiteral("Rekening %1 is geen inkomstenrekening.").arg(incomeAccount));
    if (!isMoneyAccount(financialAccount) && financialAccount != FinancialOptions::Receivables)
        return refused(
            QStringLiteral("Rekening %1 is geen financiële rekening.").arg(financialAccount));
    // Only 211 as financial account adds a receivable; a bank or cash account books the income
    // directly.
    const OpenItemStep step = financialAccount == FinancialOptions::Receivables
                                  ? OpenItemStep::AddReceivable
                                  : OpenItemStep::None;
    // The income account is the from side and the financial account the to side.
    return run({incomeAccount, financialAccount, description, date, *money}, step, incomeTotals(),
               false);
}

Result EntryPosting::postExpense(int financialAccount, int expenseAccount,
                                 const QString& description, const QDate& date, double amount,
                                 bool CombinedGroup440)
{
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return refused(zeroAmount);
    if (!isListAccount(AccountListLayout::ExpenseBase, expenseAccount))
        return refused(QStringLiteral("Rekening %1 is geen uitgaverekening.").arg(expenseAccount));
    if (!isMoneyAccount(financialAccount) && financialAccount != FinancialOptions::Payables)
        return refused(
            QStringLiteral("Rekening %1 is geen financiële rekening.").arg(financialAccount));
    const OpenItemStep step = financialAccount == FinancialOptions::Payables
                                  ? OpenItemStep::AddPayable
                                  : OpenItemStep::None;
    // Here the direction is reversed: money goes from the financial account to the expense
    // account.
    return run({financialAccount, expenseAccount, description, date, *money}, step, expenseTotals(),
               CombinedGroup440);
}

Result EntryPosting::settleReceivable(qint64 item, int financialAccount, const QString& description,
                                      const QDate& date, double amount)
{
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return refused(zeroAmount);
    // 211 itself is not accepted here, so a receivable cannot be settled against itself.
    if (!isMoneyAccount(financialAccount) && financialAccount != FinancialOptions::Differences)
        return refused(
            QStringLiteral("Rekening %1 is geen financiële rekening.").arg(financialAccount));
    // The item row id travels in the Booking so runOpenItemStep can settle it; run() refuses it
    // when it is -1.
    return run({FinancialOptions::Receivables, financialAccount, description, date, *money, item},
               OpenItemStep::SettleReceivable, moneyTotals(), false);
}

Result EntryPosting::settlePayable(qint64 item, int financialAccount, const QString& description,
                                   const QDate& date, double amount)
{
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return refused(zeroAmount);
    if (!isMoneyAccount(financialAccount) && financialAccount != FinancialOptions::Differences)
        return refused(
            QStringLiteral("Rekening %1 is geen financiële rekening.").arg(financialAccount));
    // Paying a payable books from the financial account to 201.
    return run({financialAccount, FinancialOptions::Payables, description, date, *money, item},
               OpenItemStep::SettlePayable, moneyTotals(), false);
}

Result EntryPosting::postCrossPosting(int fromAccount, int toAccount, const QString& description,
                                      const QDate& date, double amount)
{
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return refused(zeroAmount);
    // Each side is checked separately; the first side that fails is the account named in the
    // message.
    for (int account : {fromAccount, toAccount})
        if (!isMoneyAccount(account) && account != FinancialOptions::Differences)
            return refused(QStringLiteral("Rekening %1 is geen financiële rekening.").arg(account));
    // Checked after the account checks, so an invalid account is reported before a same-account
    // transfer.
    if (fromAccount == toAccount)
        return refused(QStringLiteral("Van- en naar-rekening zijn dezelfde; er is niets geboekt."));
    return run({fromAccount, toAccount, description, date, *money}, OpenItemStep::None,
               moneyTotals(), false);
}

Result EntryPosting::runOpenItemStep(OpenItemStep step, const Booking& booking)
{
    switch (step) {
    case OpenItemStep::None:
        return Result::success();
    case OpenItemStep::AddReceivable:
        return m_ledger.AddReceivable(booking.description, booking.date, booking.amount);
    case OpenItemStep::AddPayable:
        return m_ledger.AddPayable(booking.description, booking.date, booking.amount);
    case OpenItemStep::SettleReceivable:
        return m_ledger.SettleReceivable(booking.item, booking.amount);
    case OpenItemStep::SettlePayable:
        return m_ledger.SettlePayable(booking.item, booking.amount);
    }
    // Reached only for a value outside the enum, which the switch does not cover.
    return Result::failure(QStringLiteral("Onbekende boeking."));
}

Result EntryPosting::run(const Booking& booking, OpenItemStep step, const QList<int>& totals,
                         bool CombinedGroup440)
{
    // A settlement needs its open item; checking first keeps the journal untouched.
    const bool settles =
        step == OpenItemStep::SettleReceivable || step == OpenItemStep::SettlePayable;
    if (settles && booking.item < 0)
        return refused(QStringLiteral("Er is geen openstaande post gekozen."));

    Transaction transaction(m_data.Database1);
    // Nothing has been posted yet, so a failure to open simply returns the transaction's error.
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // The order matters: the totals are recomputed after the journal line and the open item have
    // changed the balances they add up.
    const std::function<Result()> steps[] = {
        [&] {
            return m_ledger.PostJournalEntry(booking.from, booking.to, booking.description,
                                             booking.date, booking.amount);
        },
        [&] { return runOpenItemStep(step, booking); },
        [&] { return m_ledger.RecomputeTotals(totals, CombinedGroup440); },
    };
    Result::Changes changes;
    int lastNumber = 0;
    for (const auto& perform : steps) {
        const Result done = perform();
        // Returning here skips commit(), so none of the steps reach the books.
        if (!done)
            return done;
        changes |= done.changes;
        // The highest journal number any step reported is kept, since steps that post no line
        // report 0.
        lastNumber = std::max(lastNumber, done.lastJournalNumber);
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // Marked only after a successful commit, so a refused or failed booking leaves the changed
    // flag as it was.
    m_data.changes.markChanged();
    // The window shows the journal on its new line, where the posting left it; a filter
    // that hides that line leaves it on the last line shown.
    Table& journal = m_data.journaaltabel;
    if (journal.isActive() && !journal.onLastRow())
        journal.last();
    // The new line's number is the number of lines now.
    return Result::success(lastNumber).changed(changes);
}
