#pragma once

#include <QFileDevice>
#include <QString>

// Members' addresses, bank accounts and the books are nobody else's business: every folder
// the program makes is for its owner only (0700) and every file it writes is readable and
// writable by its owner only (0600). The modes are set explicitly, so a lax umask changes
// nothing. Folders that exist already keep the rights the user gave them.
namespace PrivateFiles {
inline constexpr QFileDevice::Permissions FileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens `file` for writing with `mode`, its contents private from the first byte: a plain
// file that does not exist yet is made 0600 before Qt opens it (Qt would use the umask), a
// QSaveFile's temporary file is restricted at once. Every file the program writes goes
// through here.
bool open(QFileDevice& file, QIODevice::OpenMode mode);
// open(2) with O_CREAT: a new file is made 0600 whatever the umask. -1 with errno on failure.
int openFile(const QString& path, int flags);
// Makes an empty 0600 file where SQLite is about to build one (VACUUM INTO, a scratch copy):
// SQLite then gives its journal the same rights. Replaces nothing: false when it exists.
bool createEmpty(const QString& path);

// Makes the folder and every missing folder above it, each 0700. True when it exists
// afterwards (also when it was there already).
bool makeDirectory(const QString& path);
// Sets 0600 on an open file before it is committed (a QSaveFile's temporary file).
bool restrict(QFileDevice& file);
// Sets 0600 on a file that exists; true when it does not exist.
bool restrict(const QString& path);

// The rights of an existing folder when others than its owner may enter or read it, as
// octal text ("0755"); empty when the folder is private or does not exist.
QString widerRights(const QString& directory);

// Whether this process may create and change files in the folder (the effective user, so
// read-only mounts and folders count as read-only).
bool isWritable(const QString& path);
} // namespace PrivateFiles
