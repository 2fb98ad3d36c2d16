#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// What the archive tests compare before and after: a file's bytes and what lies beside it.
namespace ArchiveFiles {
inline QByteArray digest(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// The journal files SQLite leaves beside a database it wrote to.
inline QStringList sideFiles(const QString& file)
{
    QStringList found;
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(file + QLatin1String(side)))
            found << QLatin1String(side);
    return found;
}
} // namespace ArchiveFiles
