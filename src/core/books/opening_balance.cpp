/*
 * Books opening balances against equity account 70. It maps a window option to an account number,
 * then runs the journal line and its follow-up step through one PostingSequence, so the two reach
 * the books together or not at all. An option outside the known ranges gives account 0 and is
 * refused before anything is booked.
 */
#include "core/books/opening_balance.h"

#include "core/books/posting_sequence.h"
#include "core/ledger/ledger.h"

OpeningBalance::OpeningBalance(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

int OpeningBalance::financialAccountForOption(int option)
{
    if (option >= 0 && option <= 8)
        return 101 + option;
    // Option 9 gives 111; option 14 gives 131.
    if (option >= 9 && option <= 13)
        return 102 + option;
    if (option >= 14 && option <= 22)
        return 117 + option;
    return 0;
}

int OpeningBalance::openItemAccountForOption(int option)
{
    if (option == 0)
        return 201;
    if (option == 1)
        return 211;
    return 0;
}

Result OpeningBalance::postFinancialAccount(int option, const QString& description,
                                            const QDate& date, double amount)
{
    const int account = financialAccountForOption(option);
    if (account == 0)
        return Result::failure(QStringLiteral("Kies een rekening."));
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return Result::failure(PostingSequence::zeroAmountMessage());
    return PostingSequence(m_data, m_ledger)
        .run({[&](Ledger& ledger) {
                  return ledger.PostJournalEntry(EquityAccount, account, description, date, *money);
              },
              [](Ledger& ledger) {
                  // All three group totals are recomputed whichever account was chosen.
                  return ledger.RecomputeTotals({100, 110, 130}, false);
              }});
}

Result OpeningBalance::postOpenItem(int option, const QString& description, const QDate& date,
                                    double amount)
{
    const int account = openItemAccountForOption(option);
    if (account == 0)
        return Result::failure(QStringLiteral("Kies Nog te betalen of Nog te ontvangen."));
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return Result::failure(PostingSequence::zeroAmountMessage());
    // Only 201 and 211 pass the check above, so any account other than 201 is the receivables
    // account.
    const bool payable = account == 201;
    return PostingSequence(m_data, m_ledger)
        .run({[&](Ledger& ledger) {
                  // The lambdas capture by reference; run() calls them before this method returns.
                  return payable ? ledger.PostJournalEntry(account, EquityAccount, description,
                                                           date, *money)
                                 : ledger.PostJournalEntry(EquityAccount, account, description,
                                                           date, *money);
              },
              [&](Ledger& ledger) {
                  return payable ? ledger.AddPayable(description, date, *money)
                                 : ledger.AddReceivable(description, date, *money);
              }});
}
