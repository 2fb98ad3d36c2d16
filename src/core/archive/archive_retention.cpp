/*
 * Finds the archives past the retention term and deletes the one the treasurer picks. listExpired
 * reads every archive and then has expired filter them by the term stored in the books.
 */
#include "core/archive/archive_retention.h"

#include <QFile>
#include <QFileInfo>

#include "core/archive/archive_list.h"
#include "core/archive/archive_retention_term.h"
#include "core/backup/durable_file.h"
#include "core/store/database.h"

QList<ArchivedYear> ArchiveRetention::expired(const QList<ArchivedYear>& years, int termYears,
                                              const QDate& today)
{
    QList<ArchivedYear> old;
    for (const ArchivedYear& year : years)
        if (QDate(year.year, 12, 31).addYears(termYears) < today)
            old << year;
    std::sort(old.begin(), old.end(),
              [](const ArchivedYear& a, const ArchivedYear& b) { return a.year < b.year; });
    return old;
}

Result ArchiveRetention::listExpired(Database& live, const QDate& today, QList<ArchivedYear>* years)
{
    QList<ArchivedYear> all;
    if (const Result read = ArchiveList::read(live.fileName(), &all); !read)
        return read;
    *years = expired(all, ArchiveRetentionTerm::read(live), today);
    return Result::success();
}

Result ArchiveRetention::remove(const ArchivedYear& year)
{
    // A file that is already gone counts as removed; only a file that remains fails. Its side
    // files are cleared afterwards.
    if (!QFile::remove(year.fileName) && QFileInfo::exists(year.fileName))
        return Result::failure(
            QStringLiteral("Het archief van %1 kan niet worden verwijderd.").arg(year.year));
    DurableFile::removeWithSideFiles(year.fileName);
    return Result::success();
}
