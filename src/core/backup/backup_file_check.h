#pragma once

#include <QString>

// Whether a backup file can replace the books: it opens, every page reads back as SQLite
// wrote it (PRAGMA integrity_check), and it holds the eight tables with every field the
// program reads. Nothing is written, not even a -wal or -shm beside it.
namespace BackupFileCheck {
// An empty text, or the Dutch message naming what is wrong.
QString check(const QString& fileName);
} // namespace BackupFileCheck
