#pragma once

#include "core/annualaccounts/statement_balance_source.h"

// No statement has been imported for any account.
class NoStatementBalances : public StatementBalanceSource
{
public:
    std::optional<StatementBalance> lastClosingBalance(int, const QDate&) const override
    {
        return std::nullopt;
    }
};
