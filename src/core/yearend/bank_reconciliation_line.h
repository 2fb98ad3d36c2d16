#pragma once

#include "core/yearend/statement_balance.h"

#include <QString>
#include <optional>

// One bank account set beside its statement: the books' balance at the closing date and,
// when a statement was imported, the bank's closing balance.
struct BankReconciliationLine
{
    int account = 0;
    QString name;
    double ledgerBalance = 0.0;
    std::optional<StatementBalance> statement;

    // The bank's balance less the books'; 0 without a statement.
    double difference() const
    {
        return statement ? statement->closingBalance - ledgerBalance : 0.0;
    }
};
