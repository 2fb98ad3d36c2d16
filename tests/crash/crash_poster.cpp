// Posts as the entry windows do, each posting one transaction, until it is killed: income to a
// bank or to 211 with a new open receivable, expenses from a bank or from 201 with a new open
// payable, and open items settled by row id, in full or in part.
//
// It reports its progress on standard output so the test can tell where a kill landed:
// "klaar" once the administration is open, then "begin <n>" before each posting, n being the
// number of journal lines committed so far. With "--stop-before <k>" or "--stop-after <k>"
// the posting numbered k of this run (counting from 0) stops inside its commit, before or
// after the commit has landed in the file, prints "wacht" and waits to be killed there.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

#include "core/data/data_module.h"
#include "core/entry/entry_posting.h"
#include "core/entry/financial_options.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"

namespace {

[[noreturn]] void waitToBeKilled()
{
    std::printf("wacht\n");
    std::fflush(stdout);
    for (;;)
        pause();
}

// SQLite asks this just before it commits: nothing of the transaction is in the file yet.
int stopBeforeCommit(void*)
{
    waitToBeKilled();
}

// SQLite calls this once the commit is in the write-ahead log, which is the file.
int stopAfterCommit(void*, sqlite3*, const char*, int)
{
    waitToBeKilled();
}

struct OpenItem
{
    qint64 rowId = -1;
    double amount = 0.0;
};

OpenItem anyOpenItem(DataModule& data, Table& table, QRandomGenerator& random)
{
    Statement pick(
        data.Database1.handle(),
        QStringLiteral("SELECT rowid, Bedrag FROM \"%1\" LIMIT 1 OFFSET ?").arg(table.tableName()));
    const int count = table.unfilteredCount();
    if (count == 0)
        return {};
    pick.bind(1, int(random.bounded(count)));
    if (!pick.step())
        return {};
    return {pick.columnInt64(0), pick.columnDouble(1)};
}

// The whole item, or a part that leaves at least two cents open, so that the rest can never
// be taken for "paid in full" and dropped.
double settledAmount(double open, QRandomGenerator& random)
{
    const double whole = std::round(open * 100.0) / 100.0;
    if (random.bounded(2) == 0)
        return whole;
    const double part = std::round(whole * random.bounded(10, 90)) / 100.0;
    return part >= 0.01 && whole - part >= 0.02 ? part : whole;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    int stopAt = -1;
    bool stopBefore = false;
    if (argc >= 4) {
        stopBefore = std::strcmp(argv[2], "--stop-before") == 0;
        if (!stopBefore && std::strcmp(argv[2], "--stop-after") != 0)
            return 2;
        stopAt = std::atoi(argv[3]);
    }
    DataModule data;
    data.SelectAdministration(QString::fromLocal8Bit(argv[1]), 0);
    const QString error = data.OpenAllTables().error;
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    Ledger ledger(data);
    EntryPosting posting(data, ledger);
    std::printf("klaar\n");
    std::fflush(stdout);
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    const QDate date(2024, 1, 1);
    for (int number = 0;; ++number) {
        if (number == stopAt) {
            if (stopBefore)
                sqlite3_commit_hook(data.Database1.handle(), stopBeforeCommit, nullptr);
            else
                sqlite3_wal_hook(data.Database1.handle(), stopAfterCommit, nullptr);
        }
        std::printf("begin %d\n", posting.lastJournalNumber());
        std::fflush(stdout);
        const int bank = 101 + int(random.bounded(3));
        const double amount = double(random.bounded(1, 100000)) / 100.0;
        const int kind = int(random.bounded(6));
        Result done;
        OpenItem item;
        if (kind == 4)
            item = anyOpenItem(data, data.ontvangentabel, random);
        else if (kind == 5)
            item = anyOpenItem(data, data.betalentabel, random);
        if (item.rowId >= 0 && kind == 4) {
            done = posting.settleReceivable(item.rowId, bank, "ontvangst", date,
                                            settledAmount(item.amount, random));
        } else if (item.rowId >= 0) {
            done = posting.settlePayable(item.rowId, bank, "betaling", date,
                                         settledAmount(item.amount, random));
        } else if (kind % 2 == 0) {
            const int to = kind == 0 ? bank : FinancialOptions::Receivables;
            done = posting.postIncome(701 + int(random.bounded(5)), to, "inkomst", date, amount);
        } else {
            const int from = kind == 1 ? bank : FinancialOptions::Payables;
            done = posting.postExpense(from, 441 + int(random.bounded(5)), "uitgave", date, amount,
                                       false);
        }
        if (!done) {
            std::fprintf(stderr, "%s\n", qPrintable(done.error));
            return 1;
        }
    }
}
