/*
 * Books an inventory purchase. The two options become an inventory account and a financial
 * account, and the amount is checked. A posting sequence then runs the listed steps: the journal
 * entry, an open payable only when the purchase is on account, and the recomputation of 100, 110
 * and 130.
 */
#include "core/books/inventory_purchase.h"

#include "core/books/posting_sequence.h"
#include "core/ledger/ledger.h"

InventoryPurchase::InventoryPurchase(DataModule& data, Ledger& ledger)
    : m_data(data), m_ledger(ledger)
{
}

int InventoryPurchase::inventoryAccountForOption(int option)
{
    return option >= 0 && option < InventoryOptions ? 131 + option : 0;
}

int InventoryPurchase::financialAccountForOption(int option)
{
    if (option >= 0 && option <= 8)
        return 101 + option;
    // Cash options skip 110: option 9 gives 111 and option 13 gives 115.
    if (option >= 9 && option <= 13)
        return 102 + option;
    if (option == 14)
        return PayablesAccount;
    return 0;
}

Result InventoryPurchase::post(int inventoryOption, int financialOption, const QString& description,
                               const QDate& date, double amount)
{
    const int inventory = inventoryAccountForOption(inventoryOption);
    const int financial = financialAccountForOption(financialOption);
    if (inventory == 0)
        return Result::failure(QStringLiteral("Kies een investeringsrekening."));
    if (financial == 0)
        return Result::failure(QStringLiteral("Kies een financiele rekening."));
    const std::optional<Money> money = PostingSequence::bookableAmount(amount);
    if (!money)
        return Result::failure(PostingSequence::zeroAmountMessage());
    QList<PostingSequence::Step> steps{[&](Ledger& ledger) {
        return ledger.PostJournalEntry(financial, inventory, description, date, *money);
    }};
    if (financial == PayablesAccount)
        steps << [&](Ledger& ledger) { return ledger.AddPayable(description, date, *money); };
    steps << [](Ledger& ledger) { return ledger.RecomputeTotals({100, 110, 130}, false); };
    return PostingSequence(m_data, m_ledger).run(steps);
}
