#pragma once

#include <QString>

// One running program per administration, whichever settings folder or user it runs with:
// a lock file beside the database, held with flock(2) for as long as the books are open.
// The kernel lets go of it when the process ends, however it ends, so a killed program
// leaves nothing that blocks the next start.
class AdministrationLock
{
public:
    // Named after the database, so it never meets the settings folder's fondirex.lock.
    static constexpr const char* FileName = "fondirex.abs.lock";

    AdministrationLock() = default;
    ~AdministrationLock();
    AdministrationLock(const AdministrationLock&) = delete;
    AdministrationLock& operator=(const AdministrationLock&) = delete;

    // Takes the lock for the database file's folder; a lock held on another folder is let
    // go first. Empty when held, else the Dutch message (another copy has these books open,
    // or the folder cannot be written).
    QString acquire(const QString& databaseFile);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // The last acquire() failed because another program holds the lock.
    bool heldByOtherCopy() const { return m_otherCopy; }

    static QString otherCopyMessage(const QString& directory);

private:
    int m_fd = -1;
    bool m_otherCopy = false;
    QString m_path;
};
