/*
 * Finds last year's archive next to the database file and reads its account book read-only through
 * an ArchiveConnection. exists() is the cheap check. read() repeats that check, then opens the
 * archive and accepts the book only when it reads without error and holds accounts.
 */
#include "core/books/previous_year_book.h"

#include "core/annualaccounts/year_closing_date.h"
#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/data/data_module.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString archiveOf(DataModule& data, int year)
{
    return ArchiveFolder::fileOf(data.Database1.fileName(), year);
}

Result unreadable(int year, const QString& path, const QString& why)
{
    return Result::failure(
        QStringLiteral("De cijfers van %1 staan niet naast die van dit jaar: %2 (%3)")
            .arg(QString::number(year), why, QDir::toNativeSeparators(path)));
}
} // namespace

int PreviousYearBook::yearBefore(const QString& reportYear)
{
    const int year = YearClosingDate::yearNumber(reportYear);
    // Anything but a positive year gives 0.
    return year > 0 ? year - 1 : 0;
}

bool PreviousYearBook::exists(DataModule& data, int year)
{
    // Before an administration is chosen there is no folder to look in.
    return year > 0 && !data.Database1.fileName().isEmpty() &&
           QFileInfo(archiveOf(data, year)).isFile();
}

PreviousYearBook PreviousYearBook::read(DataModule& data, int year)
{
    PreviousYearBook previous;
    previous.year = year;
    // A missing archive is not a failure: found stays false and result is left as constructed.
    if (!exists(data, year))
        return previous;
    const QString path = archiveOf(data, year);
    ArchiveConnection archive;
    if (const Result opened = archive.open(path); !opened) {
        previous.result = unreadable(year, path, opened.error);
        return previous;
    }
    previous.book = AccountBook::readFrom(archive.handle());
    if (!previous.book.readResult() || previous.book.isEmpty()) {
        previous.result = unreadable(
            year, path,
            QStringLiteral("het archief van %1 is beschadigd; de rekeningen zijn niet te lezen.")
                .arg(year));
        // A book that was only partly read is dropped, so no half-read figures are compared.
        previous.book = AccountBook();
        return previous;
    }
    previous.found = true;
    return previous;
}
