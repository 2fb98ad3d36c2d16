#include "core/settings/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {
constexpr mode_t DirectoryMode = S_IRWXU;
constexpr mode_t PrivateFileMode = S_IRUSR | S_IWUSR;

bool isDirectory(const QByteArray& path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

bool makeDirectory(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (isDirectory(QFile::encodeName(clean)))
        return true;
    // Each missing level from the top down, so no level is ever made with the umask's rights.
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        if (isDirectory(native))
            continue;
        if (::mkdir(native.constData(), DirectoryMode) != 0) {
            if (errno == EEXIST && isDirectory(native))
                continue; // made by someone else meanwhile: theirs to keep
            return false;
        }
        // mkdir applies the umask; a umask of 0200 would otherwise leave a folder its owner
        // cannot write.
        if (::chmod(native.constData(), DirectoryMode) != 0)
            return false;
    }
    return true;
}

int openFile(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW, PrivateFileMode);
    if (fd < 0)
        return -1;
    // The umask may have taken away more than the group's and others' bits (0200 would leave
    // the owner unable to write); an existing file is made private as well.
    struct stat info;
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0777) != PrivateFileMode &&
        info.st_uid == ::geteuid())
        ::fchmod(fd, PrivateFileMode);
    return fd;
}

bool createEmpty(const QString& path)
{
    const int fd = openFile(path, O_WRONLY | O_EXCL);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool open(QFileDevice& file, QIODevice::OpenMode mode)
{
    // A file that is there (perhaps through a link the user made) is opened as it is and
    // made private below; a new one is private from its first byte.
    if (!dynamic_cast<QSaveFile*>(&file) && !QFileInfo::exists(file.fileName()) &&
        !createEmpty(file.fileName()))
        return false;
    return file.open(mode)&& restrict(file);
}

bool restrict(QFileDevice& file)
{
    return file.setPermissions(FileMode);
}

bool restrict(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    if ((info.st_mode & 0777) == PrivateFileMode)
        return true;
    return ::chmod(native.constData(), PrivateFileMode) == 0;
}

QString widerRights(const QString& directory)
{
    struct stat info;
    if (::stat(QFile::encodeName(directory).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    const mode_t rights = info.st_mode & 07777;
    if ((rights & (S_IRWXG | S_IRWXO)) == 0)
        return {};
    return QStringLiteral("%1").arg(uint(rights), 4, 8, QLatin1Char('0'));
}

bool isWritable(const QString& path)
{
    // The effective user decides, as it does for opening files; access() would ask about
    // the real user instead.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace PrivateFiles
