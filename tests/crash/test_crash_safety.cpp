#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>

#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/entry/financial_options.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"

namespace {
// What the books hold after a kill.
struct Books
{
    int lines = 0;
    // Journal lines that added an open item (income to 211, expenses from 201), and lines
    // that settled one.
    int itemsAdded = 0;
    int itemsSettled = 0;
};

enum class Aim
{
    Random,
    BeforeCommit,
    AfterCommit,
};
} // namespace

// Kills a posting process and checks after each kill that the books are whole: the file is
// sound, the ledger balances, every journal line is matched by its two balance moves, the
// totals equal their groups and 211 and 201 agree with their open items. Most kills come at a
// random moment; a few are aimed, through the poster's commit hooks, at the moment just before
// and just after a commit lands, so that both sides are proved in every run. The poster says
// how many lines were committed before each posting, so every kill is known to have landed
// before or after the commit of the posting it interrupted.
class TestCrashSafety : public QObject
{
    Q_OBJECT

private:
    static double sum(sqlite3* db, const QString& table)
    {
        Statement total(db, QStringLiteral("SELECT total(Bedrag) FROM \"%1\"").arg(table));
        return total.step() ? total.columnDouble(0) : qQNaN();
    }

    static void checkBooks(const QString& drive, Books* books)
    {
        DataModule data;
        data.SelectAdministration(drive, 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        sqlite3* db = data.Database1.handle();

        Statement integrity(db, "PRAGMA integrity_check");
        QVERIFY(integrity.step());
        QCOMPARE(integrity.column(0).toString(), QString("ok"));

        Ledger ledger(data);
        QVERIFY(ledger.ComputeLedgerTotals());
        QVERIFY2(ledger.LedgerInBalance, qPrintable(QString::number(ledger.LedgerTotal.toEuros())));

        QHash<int, double> moved;
        Statement journal(db, "SELECT JrNr, Vanrekening, Naarrekening, Bedrag FROM journaal "
                              "ORDER BY JrNr");
        int expected = 1;
        books->itemsAdded = 0;
        books->itemsSettled = 0;
        while (journal.step()) {
            QCOMPARE(int(journal.columnDouble(0)), expected++);
            const int from = int(journal.columnDouble(1));
            const int to = int(journal.columnDouble(2));
            moved[from] -= journal.columnDouble(3);
            moved[to] += journal.columnDouble(3);
            if (to == FinancialOptions::Receivables || from == FinancialOptions::Payables)
                ++books->itemsAdded;
            if (from == FinancialOptions::Receivables || to == FinancialOptions::Payables)
                ++books->itemsSettled;
        }
        books->lines = expected - 1;
        for (int account : ChartOfAccounts::PostingAccounts())
            QVERIFY2(qAbs(ledger.balance(account) - moved.value(account)) < 0.005,
                     qPrintable(QString::number(account)));
        for (int total : ChartOfAccounts::TotalAccounts()) {
            double sum = 0.0;
            for (int member : ChartOfAccounts::groupOf(total, false))
                sum += ledger.balance(member);
            QVERIFY2(qAbs(ledger.balance(total) - sum) < 0.005, qPrintable(QString::number(total)));
        }
        const double receivable = sum(db, data.ontvangentabel.tableName());
        const double payable = sum(db, data.betalentabel.tableName());
        QVERIFY2(qAbs(ledger.balance(FinancialOptions::Receivables) - receivable) < 0.005,
                 qPrintable(QString::number(receivable)));
        QVERIFY2(qAbs(ledger.balance(FinancialOptions::Payables) + payable) < 0.005,
                 qPrintable(QString::number(payable)));
    }

    // Runs the poster once and kills it; returns the number of lines that were committed
    // when the posting it interrupted began, or -1 when it was killed before it began one.
    // `mode` is the poster's first option ("--facturen", "--reeksen") or empty; `batch`
    // receives the size the poster printed after that number (0 when none).
    static int killPoster(const QString& drive, Aim aim, const QString& mode = QString(),
                          int* batch = nullptr)
    {
        QStringList arguments{drive};
        if (!mode.isEmpty())
            arguments << mode;
        if (aim != Aim::Random)
            arguments << (aim == Aim::BeforeCommit ? QStringLiteral("--stop-before")
                                                   : QStringLiteral("--stop-after"))
                      << QString::number(QRandomGenerator::global()->bounded(0, 40));
        QProcess poster;
        poster.start(CRASH_POSTER, arguments);
        if (!poster.waitForStarted())
            return -2;
        QByteArray output;
        while (!output.contains("klaar\n") && poster.waitForReadyRead(10000))
            output += poster.readAllStandardOutput();
        if (aim == Aim::Random) {
            QTest::qWait(int(QRandomGenerator::global()->bounded(20, 250)));
        } else {
            while (!output.contains("wacht\n") && poster.waitForReadyRead(10000))
                output += poster.readAllStandardOutput();
        }
        if (poster.state() != QProcess::Running)
            return -2;
        ::kill(pid_t(poster.processId()), SIGKILL);
        if (!poster.waitForFinished(10000))
            return -2;
        output += poster.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        for (auto line = lines.crbegin(); line != lines.crend(); ++line)
            if (line->startsWith("begin ")) {
                const QList<QByteArray> numbers = line->mid(6).split(' ');
                if (batch)
                    *batch = numbers.size() > 1 ? numbers[1].toInt() : 0;
                return numbers.first().toInt();
            }
        return -1;
    }

    // The invoice numbers after a kill: per year 1, 2, ... without a gap, the kept counter
    // exactly at the highest (a number taken by a booking that did not land is not burnt),
    // every booked invoice with its journal lines, every draft without a number.
    static void checkInvoices(const QString& drive, int* given)
    {
        DataModule data;
        data.SelectAdministration(drive, 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        sqlite3* db = data.Database1.handle();
        Statement numbers(db, "SELECT Jaar, Volgnummer, Nummer, (SELECT waarde FROM instellingen "
                              "WHERE sleutel = 'Factuurnummer.' || Jaar) FROM facturen WHERE "
                              "Nummer IS NOT NULL ORDER BY Jaar, Volgnummer");
        QHash<int, int> last;
        *given = 0;
        while (numbers.step()) {
            const int year = int(numbers.columnInt64(0));
            const int sequence = int(numbers.columnInt64(1));
            QCOMPARE(sequence, last.value(year) + 1);
            QCOMPARE(numbers.column(2).toString(),
                     QStringLiteral("%1-%2").arg(year).arg(sequence, 4, 10, QLatin1Char('0')));
            last[year] = sequence;
            ++*given;
        }
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            Statement counter(db, "SELECT CAST(waarde AS INTEGER) FROM instellingen WHERE "
                                  "sleutel = ?");
            counter.bind(1, QStringLiteral("Factuurnummer.%1").arg(it.key()));
            QVERIFY(counter.step());
            QCOMPARE(int(counter.columnInt64(0)), it.value());
        }
        Statement unbooked(db, "SELECT COUNT(*) FROM facturregels r JOIN facturen f ON "
                               "f.FactuurId = r.FactuurId LEFT JOIN journaal j ON j.JrNr = r.JrNr "
                               "AND j.Omschrijving = f.Omschrijving WHERE (f.Status = 'concept') "
                               "<> (j.JrNr IS NULL)");
        QVERIFY(unbooked.step());
        QCOMPARE(unbooked.columnInt64(0), qint64(0));
        Statement drafts(db, "SELECT COUNT(*) FROM facturen WHERE (Status = 'concept') <> "
                             "(Nummer IS NULL)");
        QVERIFY(drafts.step());
        QCOMPARE(drafts.columnInt64(0), qint64(0));
    }

private slots:
    // Booked one at a time, or a batch per transaction as an invoice run does: a kill lands
    // before the commit (nothing of it booked) or after (all of it), never in between.
    void killedInvoiceBookingsNeitherBurnNorRepeatNumbers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("rounds");
        QTest::newRow("one at a time") << QStringLiteral("--facturen") << 16;
        QTest::newRow("a batch per transaction") << QStringLiteral("--reeksen") << 12;
    }

    void killedInvoiceBookingsNeitherBurnNorRepeatNumbers()
    {
        QFETCH(QString, mode);
        QFETCH(int, rounds);
        QTemporaryDir dir;
        {
            DataModule data;
            data.SelectAdministration(dir.path(), 0);
            QCOMPARE(data.OpenAllTables().error, QString());
        }
        const Aim aims[] = {Aim::Random, Aim::BeforeCommit, Aim::Random, Aim::AfterCommit};
        int before = 0;
        int after = 0;
        int given = 0;
        Books books;
        for (int round = 0; round < rounds; ++round) {
            const Aim aim = aims[round % std::size(aims)];
            const int previous = given;
            int batch = 0;
            const int begun = killPoster(dir.path(), aim, mode, &batch);
            QVERIFY2(begun >= -1, "the poster did not run as asked");
            checkBooks(dir.path(), &books);
            checkInvoices(dir.path(), &given);
            if (QTest::currentTestFailed())
                return;
            if (begun < 0) {
                QCOMPARE(given, previous);
                continue;
            }
            batch = std::max(batch, 1);
            QVERIFY2(given == begun || given == begun + batch,
                     qPrintable(QStringLiteral("%1 nummers na het begin bij %2 (%3 tegelijk)")
                                    .arg(given)
                                    .arg(begun)
                                    .arg(batch)));
            const bool landedBefore = given == begun;
            if (aim != Aim::Random)
                QCOMPARE(landedBefore, aim == Aim::BeforeCommit);
            ++(landedBefore ? before : after);
        }
        qInfo("%d kills before the commit, %d after; %d numbers given", before, after, given);
        QVERIFY(before > 0);
        QVERIFY(after > 0);
        QVERIFY(given > 16);
    }

    void killedPostingsLeaveTheBooksWhole()
    {
        QTemporaryDir dir;
        {
            DataModule data;
            data.SelectAdministration(dir.path(), 0);
            QCOMPARE(data.OpenAllTables().error, QString());
        }
        // Every third round aims at one side of the commit, in turn.
        const Aim aims[] = {Aim::Random, Aim::Random, Aim::BeforeCommit,
                            Aim::Random, Aim::Random, Aim::AfterCommit};
        int before = 0;
        int after = 0;
        Books books;
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < 24; ++round) {
            const Aim aim = aims[round % std::size(aims)];
            const int previous = books.lines;
            const int begun = killPoster(dir.path(), aim);
            QVERIFY2(begun >= -1, "the poster did not run as asked");
            checkBooks(dir.path(), &books);
            if (QTest::currentTestFailed())
                return;
            if (begun < 0) {
                QCOMPARE(books.lines, previous);
                continue;
            }
            QVERIFY(begun >= previous);
            // The interrupted posting is there whole or not at all; all before it are there.
            QVERIFY2(
                books.lines == begun || books.lines == begun + 1,
                qPrintable(
                    QStringLiteral("%1 regels na het begin bij %2").arg(books.lines).arg(begun)));
            const bool landedBefore = books.lines == begun;
            if (aim != Aim::Random)
                QCOMPARE(landedBefore, aim == Aim::BeforeCommit);
            ++(landedBefore ? before : after);
        }
        qInfo("%d kills before the commit, %d after; %d lines, %d open items added, %d settled; "
              "%lld ms",
              before, after, books.lines, books.itemsAdded, books.itemsSettled, clock.elapsed());
        QVERIFY(before > 0);
        QVERIFY(after > 0);
        // The loop must really have posted, with open items among it, or it proved nothing.
        QVERIFY(books.lines > 24);
        QVERIFY(books.itemsAdded > 0);
        QVERIFY(books.itemsSettled > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
