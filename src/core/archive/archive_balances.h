#pragma once

#include <QMap>
#include <QString>

#include "core/archive/archived_account.h"
#include "core/result.h"

struct sqlite3;

// The accounts of an archived year by number, for putting last year's figures beside this
// year's. With a number twice in the chart, the first record counts, as in the ledger.
class ArchiveBalances
{
public:
    static Result read(const QString& archiveFile, QMap<int, ArchivedAccount>* accounts);
    // The same from a connection that is open already (an archive, or the books themselves).
    static Result read(sqlite3* handle, QMap<int, ArchivedAccount>* accounts);
    // Only the chart: numbers, names and balances, without adding up the journal (the
    // ledger line needs no more).
    static Result readChart(sqlite3* handle, QMap<int, ArchivedAccount>* accounts);
    // The ledger line of those accounts: the posting accounts with a positive balance added
    // up into `debit`, the others into `credit`.
    static void ledgerLine(const QMap<int, ArchivedAccount>& accounts, Money* debit, Money* credit);
};
