#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/money/money.h"
#include "core/result.h"

class AccountBook;
class DataModule;
class Ledger;

// Starts a new financial year in the same administration: empties the journal, moves the
// members' contribution flags one year on, sets every balance to zero and books the
// balances of the bank, cash, inventory, payables and receivables accounts again from the
// equity account 70 as "beginbalans" on the closing date. Open items stay as they are.
// The whole action is one transaction: a crash or an error leaves the books exactly as
// they were before it started.
class YearEndClose
{
public:
    static constexpr int EquityAccount = 70;
    // A balance carried over must differ from zero by more than this.
    static constexpr Money CarryThreshold = Money::fromCents(1);

    YearEndClose(DataModule& data, Ledger& ledger);

    // 101-109, 111-115, 131-139, 201, 211, in the order they are booked.
    static const QList<int>& CarriedAccounts();
    static QString openingDescription() { return QStringLiteral("beginbalans"); }

    // Archives the books as they stand to archief/<jaar>.abs first (ArchiveFolder) and closes
    // only once that archive is complete, verified and on the disk. `archiveYear` 0 takes the
    // journal's one year (JournalYears); a journal spanning several years is refused, so the
    // window asks which year it is. A year archived already is refused.
    Result run(const QDate& closingDate, int archiveYear = 0);

private:
    Result postCarriedBalances(const AccountBook& before, const QDate& closingDate);
    Result recomputeTotals();

    DataModule& m_data;
    Ledger& m_ledger;
};
