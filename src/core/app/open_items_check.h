#pragma once

#include <QString>
#include <QStringList>

#include "core/result.h"

class DataModule;

// Whether the open-items accounts agree with their lists: the balance of 211 must equal the
// sum of the open receivables and the balance of 201 minus the sum of the open payables
// (payables run negative). The posting windows keep them together; deleting an item in a
// settling grid, a restored old backup or a crash of an older version can pull them apart,
// and the ledger check alone does not see that because both sides of every journal line
// still add up.
class OpenItemsCheck
{
public:
    static constexpr int ReceivablesAccount = 211;
    static constexpr int PayablesAccount = 201;

    explicit OpenItemsCheck(DataModule& data) : m_data(data) {}

    // Reads both balances and both sums in one statement.
    Result run();

    // Balance of 211 minus the open receivables.
    double receivablesDifference() const { return m_receivables; }
    // Balance of 201 plus the open payables.
    double payablesDifference() const { return m_payables; }
    // A difference of 0.01 or more either way counts; a rounding rest below it does not.
    static bool differs(double difference);
    bool agrees() const { return !differs(m_receivables) && !differs(m_payables); }
    // One line per account that differs, naming it and the difference; empty when both agree.
    QStringList warnings() const;
    QString warningText() const { return warnings().join(QLatin1Char('\n')); }

private:
    DataModule& m_data;
    double m_receivables = 0.0;
    double m_payables = 0.0;
};
