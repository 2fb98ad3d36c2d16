/*
 * Fills a new administration folder with a reproducible set of journal lines and members for the
 * benchmarks to open. generateAdministration opens every table and inserts the journal lines,
 * using randomBooking to pick each pair of accounts. It keeps a running balance per account in
 * memory, writes those balances into rekeningen and then adds the members, all inside one
 * transaction. Afterwards it reopens the tables, has the Ledger recompute all totals and truncates
 * the write-ahead log. An empty string means success; any other return value is the error text.
 */
#include "generate_administration.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>

#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/private_files.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

const QStringList kDescriptions = {
    "Contributie", "Huur zaal",     "Koffie en thee",    "Bankkosten",  "Sponsoring", "Drukwerk",
    "Materiaal",   "Kantine-omzet", "Subsidie gemeente", "Verzekering", "Reiskosten", "Gift"};

// The amount of a line moves from the from account to the to account.
struct Booking
{
    int from;
    int to;
};

Booking randomBooking(QRandomGenerator& random)
{
    // The two groups, 101–103 and 111–112, are equally likely.
    const int money = random.bounded(2) ? 101 + random.bounded(3) : 111 + random.bounded(2);
    switch (random.bounded(3)) {
    case 0:
        // The first account is 701 + 10·(0..5) + (0..4), so it falls in 701–705, 711–715, up to
        // 751–755.
        return {701 + 10 * random.bounded(6) + random.bounded(5), money};
    case 1:
        return {money, 401 + 10 * random.bounded(6) + random.bounded(5)};
    default:
        // A transfer between the two groups: 101 goes to 111, and 102, 103, 111 and 112 go to 101.
        return {money, money == 101 ? 111 : 101};
    }
}

} // namespace

QString generateAdministration(const QString& drive, int journalLines, int members)
{
    // The program makes books only on a drive that is there: this one is ours to make.
    if (!PrivateFiles::makeDirectory(drive))
        return QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(drive);
    DataModule data;
    data.SelectAdministration(drive, 0);
    QString error = data.OpenAllTables().error;
    if (!error.isEmpty())
        return error;
    sqlite3* db = data.Database1.handle();
    // A fixed seed gives the same lines and accounts on every run with the same counts.
    QRandomGenerator random(20240101);
    QHash<int, double> balances;
    {
        Transaction transaction(data.Database1);
        Statement line(db, "INSERT INTO journaal (JrNr, Datum, Omschrijving, Vanrekening, "
                           "Naarrekening, Bedrag) VALUES (?, ?, ?, ?, ?, ?)");
        const QDate start(2024, 1, 1);
        for (int n = 1; n <= journalLines; ++n) {
            const Booking b = randomBooking(random);
            // bounded(1, 250000) yields 1 to 249999 cents, so amounts run from 0.01 to 2499.99.
            const double amount = random.bounded(1, 250000) / 100.0;
            balances[b.from] -= amount;
            balances[b.to] += amount;
            line.reset();
            line.bindAll(
                {double(n), start.addDays(n % 366).toString(Qt::ISODate),
                 QStringLiteral("%1 %2").arg(kDescriptions[n % kDescriptions.size()]).arg(n),
                 double(b.from), double(b.to), amount});
            if (!line.run())
                return line.error();
        }
        Statement saldo(db, "UPDATE rekeningen SET saldo = ? WHERE Nummer = ?");
        for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
            saldo.reset();
            saldo.bindAll({it.value(), double(it.key())});
            saldo.run();
        }
        Statement member(db,
                         "INSERT INTO leden (Naam, Voornaam, Plaats, Email) VALUES (?, ?, ?, ?)");
        for (int m = 0; m < members; ++m) {
            member.reset();
            member.bindAll({QStringLiteral("Lid%1").arg(m), QStringLiteral("Voornaam%1").arg(m),
                            QStringLiteral("Utrecht"), QStringLiteral("lid%1@example.org").arg(m)});
            member.run();
        }
        if (!transaction.commit())
            return transaction.error();
    }
    // The tables are opened again after the direct SQL writes, before the Ledger reads them.
    data.CloseAllTables();
    error = data.OpenAllTables().error;
    if (!error.isEmpty())
        return error;
    Ledger ledger(data);
    if (const Result totals = ledger.RecomputeAllTotals(false); !totals)
        return totals.error;
    // TRUNCATE copies the log into the main database file and empties the log file.
    data.Database1.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return QString();
}
