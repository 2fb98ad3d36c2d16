#pragma once

#include "core/annualaccounts/statement_balance.h"

#include <QDate>
#include <optional>

// Where the reconciliation finds what the bank says an account held: the last imported
// statement of the account dated on or before a day. The statement import provides one;
// until then the reconciliation runs against NoStatementBalances.
class StatementBalanceSource
{
public:
    virtual ~StatementBalanceSource() = default;
    virtual std::optional<StatementBalance> lastClosingBalance(int account,
                                                               const QDate& onOrBefore) const = 0;
};
