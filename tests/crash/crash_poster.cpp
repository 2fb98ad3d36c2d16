// Posts as the entry windows do, each posting one transaction, until it is killed: income to a
// bank or to 211 with a new open receivable, expenses from a bank or from 201 with a new open
// payable, and open items settled by row id, in full or in part.
//
// It reports its progress on standard output so the test can tell where a kill landed:
// "klaar" once the administration is open, then "begin <n>" before each posting, n being the
// number of journal lines committed so far. With "--stop-before <k>" or "--stop-after <k>"
// the posting numbered k of this run (counting from 0) stops inside its commit, before or
// after the commit has landed in the file, prints "wacht" and waits to be killed there.
//
// With "--facturen" first it books invoices instead: each round saves a draft of one to three
// lines, prints "begin <n>" (n being the number of invoice numbers given so far) and then books
// it, or now and then credits a booked invoice or settles part of one; the stop options count
// these bookings. With "--reeksen" first it books batches as an invoice run does: each round
// saves two to nine drafts, prints "begin <n> <k>" (k the batch's size) and books them in one
// transaction; the stop options count the batches.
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
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_store.h"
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

void stopHere(DataModule& data, bool stopBefore)
{
    if (stopBefore)
        sqlite3_commit_hook(data.Database1.handle(), stopBeforeCommit, nullptr);
    else
        sqlite3_wal_hook(data.Database1.handle(), stopAfterCommit, nullptr);
}

int numbersGiven(DataModule& data)
{
    Statement st(data.Database1.handle(),
                 QStringLiteral("SELECT COUNT(*) FROM facturen WHERE Nummer IS NOT NULL"));
    return st.step() ? int(st.columnInt64(0)) : -1;
}

qint64 anyInvoice(DataModule& data, const char* status, QRandomGenerator& random)
{
    Statement pick(data.Database1.handle(),
                   QStringLiteral("SELECT FactuurId FROM facturen WHERE Status = ? AND Soort = "
                                  "'factuur' ORDER BY FactuurId LIMIT 1 OFFSET ?"));
    pick.bindAll({QString::fromLatin1(status), int(random.bounded(5))});
    return pick.step() ? pick.columnInt64(0) : -1;
}

// Books invoices until killed, as the header says.
int postInvoices(DataModule& data, Ledger& ledger, int stopAt, bool stopBefore)
{
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    InvoiceStore store(data.Database1);
    InvoiceBooking booking(data, ledger);
    for (int number = 0;; ++number) {
        Invoice invoice;
        invoice.debtor.name = QStringLiteral("Debiteur %1").arg(number);
        invoice.invoiceDate = QDate(2024 + int(random.bounded(2)), 1 + int(random.bounded(12)), 1);
        const int lines = 1 + int(random.bounded(3));
        for (int line = 0; line < lines; ++line)
            invoice.lines.append({QStringLiteral("regel %1").arg(line),
                                  Money::fromCents(random.bounded(100, 100000)),
                                  701 + int(random.bounded(5)), 0});
        Result done = store.saveDraft(invoice);
        if (done) {
            if (number == stopAt)
                stopHere(data, stopBefore);
            std::printf("begin %d\n", numbersGiven(data));
            std::fflush(stdout);
            // An aimed stop lands in a booking that gives a number, so the test can tell the
            // two sides of its commit apart.
            const int kind = number == stopAt ? 7 : int(random.bounded(8));
            const qint64 booked = anyInvoice(data, "geboekt", random);
            if (kind == 0 && booked >= 0)
                done = booking.credit(booked, QDate(2025, 12, 31));
            else if (kind == 1 && booked >= 0)
                done = booking.settle(booked, 101, QDate(2025, 12, 31), Money::fromCents(50));
            else
                done = booking.book(invoice.id);
        }
        // Settling an invoice paid in full already is refused; that is no failure here.
        if (!done && !done.error.contains(QStringLiteral("staat niet open"))) {
            std::fprintf(stderr, "%s\n", qPrintable(done.error));
            return 1;
        }
    }
}

// Books batches of invoices until killed, as the header says.
int postInvoiceBatches(DataModule& data, Ledger& ledger, int stopAt, bool stopBefore)
{
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    InvoiceStore store(data.Database1);
    InvoiceBooking booking(data, ledger);
    for (int round = 0;; ++round) {
        QList<Invoice> batch(2 + int(random.bounded(8)));
        for (int i = 0; i < batch.size(); ++i) {
            batch[i].debtor.name = QStringLiteral("Debiteur %1-%2").arg(round).arg(i);
            batch[i].invoiceDate = QDate(2024 + int(random.bounded(2)), 1, 5);
            batch[i].lines.append({QStringLiteral("contributie"),
                                   Money::fromCents(random.bounded(100, 10000)), 701, 0});
        }
        Result done = store.saveDrafts(batch);
        if (done) {
            if (round == stopAt)
                stopHere(data, stopBefore);
            std::printf("begin %d %d\n", numbersGiven(data), int(batch.size()));
            std::fflush(stdout);
            QList<qint64> ids;
            for (const Invoice& invoice : std::as_const(batch))
                ids << invoice.id;
            done = booking.bookAll(ids);
        }
        if (!done) {
            std::fprintf(stderr, "%s\n", qPrintable(done.error));
            return 1;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<const char*> args(argv, argv + argc);
    const bool invoices = args.size() >= 3 && std::strcmp(args[2], "--facturen") == 0;
    const bool batches = args.size() >= 3 && std::strcmp(args[2], "--reeksen") == 0;
    if (invoices || batches)
        args.removeAt(2);
    if (args.size() < 2)
        return 2;
    int stopAt = -1;
    bool stopBefore = false;
    if (args.size() >= 4) {
        stopBefore = std::strcmp(args[2], "--stop-before") == 0;
        if (!stopBefore && std::strcmp(args[2], "--stop-after") != 0)
            return 2;
        stopAt = std::atoi(args[3]);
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
    if (invoices)
        return postInvoices(data, ledger, stopAt, stopBefore);
    if (batches)
        return postInvoiceBatches(data, ledger, stopAt, stopBefore);
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    const QDate date(2024, 1, 1);
    for (int number = 0;; ++number) {
        if (number == stopAt)
            stopHere(data, stopBefore);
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
