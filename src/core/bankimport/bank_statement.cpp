#include "core/bankimport/bank_statement.h"

qint64 BankStatement::entriesTotalCents() const
{
    qint64 total = 0;
    for (const BankEntry& entry : entries)
        if (entry.currency == currency)
            total += entry.amountCents;
    return total;
}

qint64 BankStatement::differenceCents() const
{
    if (!balancesKnown)
        return 0;
    return closingCents - openingCents - entriesTotalCents();
}

bool BankStatement::adds() const
{
    return differenceCents() == 0;
}
