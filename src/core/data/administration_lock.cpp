/*
 * Takes and drops an exclusive, non-blocking flock(2) on a lock file in the database's folder.
 * acquire() returns empty text when the lock is held and otherwise a Dutch message, and it records
 * whether another process was the cause. release() closes the descriptor, which frees the lock;
 * the destructor calls it, so the lock lasts exactly as long as m_fd is open.
 */
#include "core/data/administration_lock.h"

#include "core/settings/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

AdministrationLock::~AdministrationLock()
{
    release();
}

void AdministrationLock::release()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a third copy lock a new file while a second
    // still waits on the old one.
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

QString AdministrationLock::acquire(const QString& databaseFile)
{
    const QString directory = QFileInfo(databaseFile).absolutePath();
    const QString path = QDir(directory).filePath(QString::fromLatin1(FileName));
    // This folder's lock is already held, so nothing changes. A second open and flock of the same
    // file would meet this process's own lock and be reported as another copy.
    if (m_fd >= 0 && path == m_path)
        return {};
    // The lock on any other folder is let go before the new one is tried, so after a failure no
    // lock is held at all.
    release();
    m_otherCopy = false;
    const int fd = PrivateFiles::openFile(path, O_RDWR);
    if (fd < 0)
        return QStringLiteral("In de map %1 kan niet worden geschreven (%2). De administratie "
                              "wordt niet geopend.")
            .arg(QDir::toNativeSeparators(directory), QString::fromLocal8Bit(std::strerror(errno)));
    // LOCK_NB makes flock fail at once, instead of waiting, while another process holds the file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        m_otherCopy = true;
        return otherCopyMessage(directory);
    }
    m_fd = fd;
    m_path = path;
    return {};
}

QString AdministrationLock::otherCopyMessage(const QString& directory)
{
    return QStringLiteral("Het programma is reeds actief: de administratie in de map %1 is "
                          "al geopend door een ander exemplaar van het programma (mogelijk "
                          "van een andere gebruiker). Sluit dat eerst af.")
        .arg(QDir::toNativeSeparators(directory));
}
