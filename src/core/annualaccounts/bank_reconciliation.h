#pragma once

#include "core/annualaccounts/bank_reconciliation_line.h"
#include "core/result.h"

#include <QDate>
#include <QList>

class DataModule;
class StatementBalanceSource;

// The bank accounts (101 to 109) that are in use, each with its balance in the books at
// the closing date beside the closing balance of its last imported statement.
struct BankReconciliation
{
    static constexpr int FirstBank = 101;
    static constexpr int LastBank = 109;

    QDate closingDate;
    QList<BankReconciliationLine> lines;
    Result result;

    static BankReconciliation build(DataModule& data, const StatementBalanceSource& statements,
                                    const QDate& closingDate);
};
