#pragma once

#include "core/bankimport/bank_import_line.h"
#include "core/bankimport/bank_import_store.h"
#include "core/result.h"

#include <QList>

class DataModule;
class Ledger;

// Books the ticked lines of a bank file through the ledger, all in one transaction: money in
// from the chosen account to the bank account, money out from the bank account to it, open
// items settled by the ledger's settling routines, a returned collection put back on 211 as an
// open receivable with the member's months cleared. Each line's import key and journal number
// are kept with the statement, so the line is known when it comes again.
class BankImportBooking
{
public:
    struct StatementToStore
    {
        BankImportStore::StoredStatement statement;
        bool hasTickedLines = false;
    };

    BankImportBooking(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

    Result book(const QList<StatementToStore>& statements, const QList<BankImportLine>& lines,
                bool CombinedGroup440);

    // Why the line cannot be booked as it stands; empty when it can.
    static QString problem(const BankImportLine& line, int bankAccount);

private:
    Result bookLine(const BankImportLine& line, int bankAccount, int* journalNumber);
    Result bookToAccount(const BankImportLine& line, int bankAccount, int* journalNumber);
    Result settle(const BankImportLine& line, int bankAccount, int* journalNumber);
    Result reopen(const BankImportLine& line, int bankAccount, int* journalNumber);
    Result clearCollectedMonths(const BankProposal& proposal, int returnJournal);

    DataModule& m_data;
    Ledger& m_ledger;
};
