#pragma once

#include "core/annualaccounts/statement_balance_source.h"

class Database;

// The reconciliation's bank side from the statements read into the administration: per bank
// account the last statement that ends on or before the day asked for.
class ImportedStatementBalances : public StatementBalanceSource
{
public:
    explicit ImportedStatementBalances(Database& db) : m_db(db) {}
    std::optional<StatementBalance> lastClosingBalance(int account,
                                                       const QDate& onOrBefore) const override;

private:
    Database& m_db;
};
