/*
 * Checks a statement's figures: entriesTotal sums the entries in the statement's currency with
 * overflow-checked Money additions, differenceCents compares opening plus that sum with closing,
 * and adds tests that difference. euroOnly refuses any currency but euro.
 */
#include "core/bankimport/bank_statement.h"

std::optional<Money> BankStatement::entriesTotal() const
{
    // With no entries the total is zero. Entries in another currency are left out. Once an
    // addition overflows, the total stays nullopt, because the loop only adds while it holds a
    // value.
    std::optional<Money> total = Money();
    for (const BankEntry& entry : entries)
        if (entry.currency == currency && total)
            total = Money::checkedAdd(*total, Money::fromCents(entry.amountCents));
    return total;
}

qint64 BankStatement::differenceCents() const
{
    if (!balancesKnown)
        return 0;
    const std::optional<Money> entriesSum = entriesTotal();
    // Opening 1000 cents, entries +250 and -100, closing 1150 gives 0; closing 1200 gives 50.
    const std::optional<Money> moved =
        Money::checkedAdd(Money::fromCents(openingCents), entriesSum.value_or(Money()));
    const std::optional<Money> difference =
        moved ? Money::checkedAdd(Money::fromCents(closingCents), -*moved) : std::nullopt;
    // A sum beyond any real amount never adds up.
    return entriesSum && difference ? difference->cents() : 1;
}

bool BankStatement::adds() const
{
    return differenceCents() == 0;
}

Result BankStatement::euroOnly() const
{
    // An exact, case-sensitive comparison with "EUR"; an empty own IBAN is shown as "?".
    if (currency == u"EUR")
        return Result::success();
    return Result::failure(
        QStringLiteral("Het afschrift van rekening %1 is in %2. Alleen afschriften in euro "
                       "kunnen worden ingelezen; er is niets van dit bestand ingelezen.")
            .arg(ownIban.isEmpty() ? QStringLiteral("?") : ownIban, currency));
}
