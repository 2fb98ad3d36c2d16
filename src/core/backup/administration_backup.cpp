/*
 * Makes a backup folder holding a snapshot of the live database together with the administration's
 * side files and archives. make checks the target and copies the side files aside under the
 * building suffix. It writes the snapshot with VACUUM INTO into a freshly created private file,
 * restricts and syncs it, and only then moves the side files into place, renames the snapshot to
 * fondirex.abs and writes the file list. A failed step removes the building copies.
 * removeLeftovers clears what an interrupted backup or restore left under those building names.
 */
#include "core/backup/administration_backup.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include "core/backup/administration_files.h"
#include "core/backup/administration_restore.h"
#include "core/backup/durable_file.h"
#include "core/data/data_module.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"

namespace {

QString cleaned(const QString& directory)
{
    // Made absolute and cleaned so that two spellings of one folder, such as a relative path or
    // one with a trailing slash or "..", compare equal.
    return QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
}

QString writeFailure(const QString& directory, int code)
{
    // The low byte of an extended result code is its primary code, so SQLITE_IOERR_WRITE falls to
    // the default message. The four codes below all mean the folder cannot be written.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("De backup kan niet worden gemaakt: de schijf van %1 is vol. Er is "
                              "niets weggeschreven; maak ruimte vrij of kies een andere map.")
            .arg(directory);
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("De backup kan niet worden gemaakt: in de map %1 mag niet worden "
                              "geschreven. Kies een andere map.")
            .arg(directory);
    default:
        return QStringLiteral("De backup kan niet worden gemaakt: het schrijven naar de map %1 "
                              "is mislukt. Er is niets weggeschreven; kies een andere map.")
            .arg(directory);
    }
}

// The snapshot in one read transaction; the result is written without a journal, so only
// the rename below makes it a backup.
int vacuumInto(const QString& liveFile, const QString& building)
{
    sqlite3* handle = nullptr;
    // The live file is opened read-only, so the snapshot only reads the books.
    int rc = Database::openReadOnly(liveFile, &handle);
    if (rc == SQLITE_OK) {
        // Waits up to 5000 ms for a lock held by a writer instead of failing at once.
        sqlite3_busy_timeout(handle, 5000);
        sqlite3_extended_result_codes(handle, 1);
        // %Q quotes the path as an SQL string and doubles any single quote, so a folder name with
        // a quote still forms valid SQL.
        char* sql = sqlite3_mprintf("VACUUM INTO %Q", QFile::encodeName(building).constData());
        rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
        // On failure the extended code is taken, and writeFailure reduces it to its primary code
        // to choose the message.
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(handle);
        sqlite3_free(sql);
    }
    // Closed whether or not the open succeeded, so a handle that openReadOnly set on failure is
    // also released.
    sqlite3_close(handle);
    return rc;
}

} // namespace

bool AdministrationBackup::isAdministrationDirectory(const QString& directory,
                                                     const QString& driveText)
{
    const QString chosen = cleaned(directory);
    // Administrations 0 to 4 are checked, and folders are compared case-insensitively.
    for (int administration = 0; administration <= 4; ++administration) {
        const QString own =
            QFileInfo(DataModule::administrationFile(driveText, administration)).absolutePath();
        if (chosen.compare(cleaned(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString AdministrationBackup::fileIn(const QString& directory)
{
    return QDir(directory).filePath(QString::fromLatin1(FileName));
}

void AdministrationBackup::removeLeftovers(const QString& liveFile,
                                           const QString& lastBackupDirectory)
{
    // The restore's scratch copy sits beside the live file; the backup being built sits in the
    // last backup folder.
    DurableFile::removeWithSideFiles(liveFile +
                                     QLatin1String(AdministrationRestore::ScratchSuffix));
    // A blank last backup folder means none is recorded, so nothing is removed there.
    if (!lastBackupDirectory.trimmed().isEmpty())
        DurableFile::removeWithSideFiles(fileIn(lastBackupDirectory) +
                                         QLatin1String(BuildingSuffix));
}

Result AdministrationBackup::make(const QString& liveFile, const QString& targetDirectory)
{
    const QFileInfo target(targetDirectory);
    if (!target.isDir())
        return Result::failure(
            QStringLiteral("De map %1 bestaat niet; kies een andere map.").arg(targetDirectory));
    // Refused because the backup and the copied side files would then be written among the live
    // files themselves.
    if (cleaned(targetDirectory) == cleaned(QFileInfo(liveFile).absolutePath()))
        return Result::failure(QStringLiteral("De backup kan niet in de map van de administratie "
                                              "zelf worden gemaakt; kies een andere map."));
    if (!QFileInfo::exists(liveFile))
        return Result::failure(
            QStringLiteral("De administratie %1 bestaat niet; er is niets veilig te stellen.")
                .arg(liveFile));
    const QString backupFile = fileIn(targetDirectory);
    const QString building = backupFile + QLatin1String(BuildingSuffix);
    const QString suffix = QLatin1String(BuildingSuffix);
    const QString dataDirectory = QFileInfo(liveFile).absolutePath();
    // Names are relative to the data folder, with archives under the archive folder name.
    const QStringList files = AdministrationFiles::present(dataDirectory);
    // Everything is written under its building name first, so a failure leaves the folder's
    // earlier backup whole; the list is written last and names the set that belongs to it.
    if (Result copied =
            AdministrationFiles::copyAside(dataDirectory, files, targetDirectory, suffix);
        !copied)
        return copied;
    // Removes a building file, with its side files, that an earlier attempt left, so createEmpty
    // starts from nothing.
    DurableFile::removeWithSideFiles(building);
    // VACUUM INTO fills an empty file; made here it and its journal are private from the start.
    if (!PrivateFiles::createEmpty(building))
        return Result::failure(writeFailure(targetDirectory, SQLITE_CANTOPEN));
    // A failed snapshot also removes the side-file copies, so no building file is left.
    if (const int rc = vacuumInto(liveFile, building); rc != SQLITE_OK) {
        DurableFile::removeWithSideFiles(building);
        AdministrationFiles::removeCopies(targetDirectory, files, suffix);
        return Result::failure(writeFailure(targetDirectory, rc));
    }
    // The snapshot is restricted and synced before any side file is moved, and the list is written
    // last, after fondirex.abs is in place.
    if (!PrivateFiles::restrict(building) || !DurableFile::sync(building) ||
        !AdministrationFiles::moveIntoPlace(targetDirectory, files, suffix) ||
        !DurableFile::replace(building, backupFile) ||
        !AdministrationFiles::writeList(targetDirectory, files)) {
        DurableFile::removeWithSideFiles(building);
        AdministrationFiles::removeCopies(targetDirectory, files, suffix);
        // These later steps carry no SQLite code, so they report SQLITE_IOERR and get the general
        // write-failure message.
        return Result::failure(writeFailure(targetDirectory, SQLITE_IOERR));
    }
    return Result::success();
}
