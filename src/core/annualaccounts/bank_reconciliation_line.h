#pragma once

#include "core/annualaccounts/statement_balance.h"
#include "core/money/money.h"

#include <QString>
#include <optional>

// One bank account set beside its statement: the books' balance at the closing date and,
// when a statement was imported, the bank's closing balance.
struct BankReconciliationLine
{
    int account = 0;
    QString name;
    Money ledgerBalance;
    std::optional<StatementBalance> statement;

    // The bank's balance less the books'; 0 without a statement.
    Money difference() const
    {
        return statement ? Money::fromEuros(statement->closingBalance) - ledgerBalance : Money();
    }
};
