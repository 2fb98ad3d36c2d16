#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <sqlite3.h>

#include "core/data/schema.h"

// Reading administrations and backups as the tests compare them: the bytes of a file, and
// every row of every table in a fixed order.
namespace BackupTestFiles {

inline QByteArray bytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline bool exec(const QString& fileName, const QString& sql)
{
    sqlite3* handle = nullptr;
    bool ok =
        sqlite3_open_v2(QFile::encodeName(fileName).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return ok;
}

// Every table's rows as text, table by table in a fixed order; the tables the file holds
// are named first. Empty when the file cannot be read.
inline QStringList contents(const QString& fileName)
{
    QStringList lines;
    sqlite3* handle = nullptr;
    // A log or hot journal left by a process killed while it had the file open must be
    // recovered or rolled back before the file can be read, which a read-only connection may
    // not do; the program opens such a file for writing too.
    const bool leftBehind = QFile::exists(fileName + QStringLiteral("-wal")) ||
                            QFile::exists(fileName + QStringLiteral("-journal"));
    const int access = leftBehind ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(QFile::encodeName(fileName).constData(), &handle, access, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(handle);
        return lines;
    }
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    lines << tables.join(QLatin1Char(','));
    for (const QString& table : std::as_const(tables)) {
        const QByteArray sql =
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8();
        sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells{table};
            for (int column = 0; column < sqlite3_column_count(st); ++column)
                cells << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
            lines << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return lines;
}

inline int rowCount(const QString& fileName, const QString& table)
{
    const QStringList lines = contents(fileName);
    int count = 0;
    for (const QString& line : lines)
        if (line.startsWith(table + QLatin1Char('|')))
            ++count;
    return count;
}

inline bool holdsTheEightTables(const QString& fileName)
{
    const QStringList lines = contents(fileName);
    if (lines.isEmpty())
        return false;
    const QStringList tables = lines.first().split(QLatin1Char(','));
    for (const QString& name : Schema::tableNames())
        if (!tables.contains(name))
            return false;
    return true;
}

} // namespace BackupTestFiles
