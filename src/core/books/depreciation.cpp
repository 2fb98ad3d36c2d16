/*
 * Books a depreciation. The option picks an inventory account and its paired depreciation account,
 * and the typed amount is checked. A posting sequence then runs the journal entry, followed by the
 * recomputation of 130 and 490.
 */
#include "core/books/depreciation.h"

#include "core/books/posting_sequence.h"
#include "core/ledger/ledger.h"

Depreciation::Depreciation(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

int Depreciation::inventoryAccountForOption(int option)
{
    // With Options 9, option 4 gives 135; option 9 or -1 gives 0, which post() refuses.
    return option >= 0 && option < Options ? 131 + option : 0;
}

int Depreciation::depreciationAccountForOption(int option)
{
    return option >= 0 && option < Options ? 491 + option : 0;
}

Result Depreciation::post(int option, const QString& description, const QDate& date, double amount)
{
    const int from = inventoryAccountForOption(option);
    const int to = depreciationAccountForOption(option);
    if (from == 0)
        return Result::failure(QStringLiteral("Kies een balansrekening."));
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return Result::failure(PostingSequence::zeroAmountMessage());
    return PostingSequence(m_data, m_ledger)
        .run({[&](Ledger& ledger) {
                  return ledger.PostJournalEntry(from, to, description, date, *money);
              },
              [](Ledger& ledger) {
                  return ledger.RecomputeTotals({130, 490}, false);
              }});
}
