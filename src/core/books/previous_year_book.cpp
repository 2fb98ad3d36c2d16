#include "core/books/previous_year_book.h"

#include "core/annualaccounts/year_closing_date.h"
#include "core/data/data_module.h"
#include "core/store/database.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
QString archivePath(DataModule& data, int year)
{
    return QFileInfo(data.Database1.fileName()).absolutePath() +
           QStringLiteral("/archief/%1.abs").arg(year);
}

Result unreadable(int year, const QString& path, const QString& why)
{
    return Result::failure(
        QStringLiteral("Het archief van %1 (%2) kan niet worden gelezen: %3 De cijfers van %1 "
                       "staan daarom niet naast die van dit jaar.")
            .arg(QString::number(year), QDir::toNativeSeparators(path), why));
}
} // namespace

int PreviousYearBook::yearBefore(const QString& reportYear)
{
    const int year = YearClosingDate::yearNumber(reportYear);
    return year > 0 ? year - 1 : 0;
}

bool PreviousYearBook::exists(DataModule& data, int year)
{
    return year > 0 && QFileInfo(archivePath(data, year)).isFile();
}

PreviousYearBook PreviousYearBook::read(DataModule& data, int year)
{
    PreviousYearBook previous;
    previous.year = year;
    if (!exists(data, year))
        return previous;
    const QString path = archivePath(data, year);
    sqlite3* handle = nullptr;
    const int rc = Database::openReadOnly(path, &handle);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        previous.result = unreadable(year, path,
                                     QStringLiteral("het bestand kan niet worden "
                                                    "geopend."));
        return previous;
    }
    previous.book = AccountBook::readFrom(handle);
    sqlite3_close(handle);
    if (!previous.book.readResult() || previous.book.isEmpty()) {
        previous.result =
            unreadable(year, path,
                       QStringLiteral("het bestand is beschadigd of is geen archief van "
                                      "Fondirex."));
        previous.book = AccountBook();
        return previous;
    }
    previous.found = true;
    return previous;
}
