/*
 * Describes each complete archive of an administration: its year from the file name, its closing
 * date from the archive's settings, its number of journal lines, and the debit and credit totals
 * of its posting accounts' balances. read calls describe once per file, in the order
 * ArchiveFolder::files gives. It stops at the first failure and leaves the years read so far in
 * the list.
 */
#include "core/archive/archive_list.h"

#include <QFileInfo>

#include "core/archive/archive_balances.h"
#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/store/statement.h"

Result ArchiveList::read(const QString& databaseFile, QList<ArchivedYear>* years)
{
    years->clear();
    for (const QString& file : ArchiveFolder::files(databaseFile)) {
        ArchivedYear year;
        if (const Result described = describe(file, &year); !described)
            return described;
        years->append(year);
    }
    return Result::success();
}

Result ArchiveList::describe(const QString& archiveFile, ArchivedYear* year)
{
    *year = ArchivedYear();
    ArchiveConnection connection;
    if (const Result opened = connection.open(archiveFile); !opened)
        return opened;
    year->fileName = archiveFile;
    year->year = ArchiveFolder::yearOf(archiveFile);
    // A missing or malformed date gives an invalid QDate rather than a failure.
    year->closingDate = QDate::fromString(
        connection.setting(QLatin1String(ArchiveConnection::ClosingDateKey)), Qt::ISODate);
    Statement count(connection.handle(), QStringLiteral("SELECT COUNT(*) FROM journaal"));
    if (!count.step())
        return Result::failure(QStringLiteral("Het journaal van het archief %1 kan niet worden "
                                              "gelezen.")
                                   .arg(QFileInfo(archiveFile).fileName()));
    year->journalLines = count.columnInt64(0);
    QMap<int, ArchivedAccount> accounts;
    // Only the chart is read, because the ledger line uses chart balances and not journal sums.
    if (const Result read = ArchiveBalances::readChart(connection.handle(), &accounts); !read)
        return read;
    ArchiveBalances::ledgerLine(accounts, &year->debit, &year->credit);
    return Result::success();
}
