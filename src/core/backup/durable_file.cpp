/*
 * Makes file replacement hold across a power cut on POSIX systems. The contents are flushed with
 * fsync before a rename, and the parent folder is flushed after it, so the new name also reaches
 * the disk. keepCopy builds its copy under a temporary name and puts it in place through replace.
 */
#include "core/backup/durable_file.h"

#include "core/settings/private_files.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is closed whether or not the flush succeeded.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool syncDirectoryOf(const QString& fileName)
{
    return syncPath(QFileInfo(fileName).absolutePath(), O_RDONLY | O_DIRECTORY);
}
} // namespace

namespace DurableFile {

bool sync(const QString& fileName)
{
    return syncPath(fileName, O_RDONLY);
}

bool replace(const QString& from, const QString& to)
{
    // QFile::rename refuses an existing target; rename(2) replaces it atomically.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The rename has already happened, so a failed folder flush does not turn the result into
    // false.
    syncDirectoryOf(to);
    return true;
}

bool keepCopy(const QString& original, const QString& copy)
{
    // The copy is built under a second name and then renamed over copy, so an existing copy is
    // replaced only once the new one is whole.
    const QString building = copy + QStringLiteral(".nieuw");
    QFile::remove(building);
    // A hard link shares the original's data and rights and needs no flush; a full copy is made
    // private and flushed before it is renamed.
    const bool made =
        ::link(QFile::encodeName(original).constData(), QFile::encodeName(building).constData()) ==
            0 ||
        (QFile::copy(original, building) && PrivateFiles::restrict(building) && sync(building));
    if (!made || !replace(building, copy)) {
        QFile::remove(building);
        return false;
    }
    return true;
}

void removeWithSideFiles(const QString& fileName)
{
    // The empty suffix removes the file itself.
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(fileName + QLatin1String(side));
}

} // namespace DurableFile
