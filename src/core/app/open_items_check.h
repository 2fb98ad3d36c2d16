#pragma once

#include <QString>
#include <QStringList>

#include "core/money/money.h"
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

    // Reads both balances and adds up both lists, in whole cents.
    Result run();

    // Balance of 211 minus the open receivables.
    Money receivablesDifference() const { return m_receivables; }
    // Balance of 201 plus the open payables.
    Money payablesDifference() const { return m_payables; }
    bool agrees() const { return m_receivables.isZero() && m_payables.isZero(); }
    // One line per account that differs, naming it and the difference; empty when both agree.
    QStringList warnings() const;
    QString warningText() const { return warnings().join(QLatin1Char('\n')); }

private:
    DataModule& m_data;
    Money m_receivables;
    Money m_payables;
};
