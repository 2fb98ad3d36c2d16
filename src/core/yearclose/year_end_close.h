#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/archive/archive_writer.h"
#include "core/money/money.h"
#include "core/result.h"

class AccountBook;
class DataModule;
class Ledger;

// Starts a new financial year in the same administration: empties the journal, moves the
// members' contribution flags one year on, sets every balance to zero and books the
// balances of the bank, cash, inventory, payables and receivables accounts again from the
// equity account 70 as "beginbalans" on the closing date. Open items stay as they are.
// Before anything is emptied the books as they stand are archived (ArchiveWriter). The
// emptying is one transaction that also records which archive belongs to it: a crash or an
// error leaves the books exactly as they were before it started and no archive under the
// year's name, or the closed year with its complete archive.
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
    // The years of the journal's lines, for the window's question when there are several.
    Result journalYears(QList<int>* years) const;
    void setStepHook(ArchiveWriter::StepHook hook) { m_hook = std::move(hook); }

private:
    Result equityAccountPresent() const;
    Result chooseYear(const QDate& closingDate, int* year) const;
    Result closeBooks(const QDate& closingDate, ArchiveWriter& archive);
    Result postCarriedBalances(const AccountBook& before, const QDate& closingDate);
    Result recomputeTotals();

    DataModule& m_data;
    Ledger& m_ledger;
    ArchiveWriter::StepHook m_hook;
};
