/*
 * Reads an archived year's accounts into a map keyed by account number, and turns them into debit
 * and credit totals. readChart fills the map from the chart and keeps the first record of each
 * number. read first calls readChart, then walks every journal line, adding each amount to the
 * credit of its from-account and to the debit of its to-account. ledgerLine sums only the chart
 * balances of the posting accounts, so callers that need no turnover can use readChart alone. The
 * file-path read opens its own read-only connection, which closes when the function returns.
 */
#include "core/archive/archive_balances.h"

#include <QFileInfo>
#include <cmath>

#include "core/archive/archive_connection.h"
#include "core/data/chart_of_accounts.h"
#include "core/store/statement.h"

namespace {

int accountNumber(const Statement& st, int column)
{
    // Numbers come in as doubles and are rounded to the nearest integer, so a stored 1100.0 or
    // 1099.9999 both give account 1100.
    return int(std::lround(st.columnDouble(column)));
}

Result unreadable(const QString& error)
{
    return Result::failure(QStringLiteral("De rekeningen van het archief kunnen niet worden "
                                          "gelezen: %1")
                               .arg(error));
}

} // namespace

Result ArchiveBalances::read(const QString& archiveFile, QMap<int, ArchivedAccount>* accounts)
{
    ArchiveConnection connection;
    if (const Result opened = connection.open(archiveFile); !opened)
        return opened;
    return read(connection.handle(), accounts);
}

Result ArchiveBalances::read(sqlite3* handle, QMap<int, ArchivedAccount>* accounts)
{
    if (const Result chart = readChart(handle, accounts); !chart)
        return chart;
    // Amounts are added up per line in cents, never as REAL sums inside SQLite.
    Statement lines(handle,
                    QStringLiteral("SELECT Vanrekening, Naarrekening, Bedrag FROM journaal"));
    while (lines.step()) {
        const Money amount = Money::fromEuros(lines.columnDouble(2));
        // A line naming an account that is not in the chart adds nothing to that side; its other
        // side still counts.
        if (auto from = accounts->find(accountNumber(lines, 0)); from != accounts->end())
            from->credit += amount;
        if (auto to = accounts->find(accountNumber(lines, 1)); to != accounts->end())
            to->debit += amount;
    }
    if (!lines.ok())
        return unreadable(lines.error());
    return Result::success();
}

Result ArchiveBalances::readChart(sqlite3* handle, QMap<int, ArchivedAccount>* accounts)
{
    // The map is emptied first, so a reused map never keeps accounts from an earlier archive.
    accounts->clear();
    Statement chart(
        handle,
        QStringLiteral("SELECT Nummer, Naam, saldo FROM rekeningen ORDER BY Nummer, rowid"));
    while (chart.step()) {
        const int number = accountNumber(chart, 0);
        // ORDER BY Nummer, rowid puts the earliest record of a duplicated number first, so later
        // duplicates are skipped here.
        if (accounts->contains(number))
            continue;
        ArchivedAccount account;
        account.number = number;
        account.name = chart.column(1).toString();
        account.saldo = Money::fromEuros(chart.columnDouble(2));
        accounts->insert(number, account);
    }
    if (!chart.ok())
        return unreadable(chart.error());
    return Result::success();
}

void ArchiveBalances::ledgerLine(const QMap<int, ArchivedAccount>& accounts, Money* debit,
                                 Money* credit)
{
    *debit = Money();
    *credit = Money();
    // Only the posting accounts count, and any of them absent from the map is passed over.
    for (int number : ChartOfAccounts::PostingAccounts()) {
        const auto it = accounts.constFind(number);
        if (it == accounts.constEnd())
            continue;
        // A negative balance goes to credit as its absolute value: a saldo of -250.00 adds 250.00
        // to credit. A zero balance lands on the debit side and adds nothing.
        if (it->saldo.isNegative())
            *credit -= it->saldo;
        else
            *debit += it->saldo;
    }
}
