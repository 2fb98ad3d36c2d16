#pragma once

#include <QString>

#include "core/result.h"

// Making and checking an administration's database file.
namespace AdministrationFile {
// The version of the tables this program makes and understands, kept in the file's
// user_version. A file with a higher one comes from a newer program and is only read.
inline constexpr int SchemaVersion = 4;
// The file's user_version, read without writing anything; 0 when it cannot be read.
int schemaVersion(const QString& fileName);

// Creates the directory and the file with the eight tables and the whole chart of
// accounts under its default names.
Result create(const QString& fileName);
// Checks, without writing anything (not even a -wal or -shm beside it), that the file is an
// SQLite database holding all eight tables and every account of the chart. With
// `quickCheck` SQLite also reads every page (PRAGMA quick_check), which finds a damaged
// file before the books are shown from it. A failure names the file.
Result check(const QString& fileName, bool quickCheck = false);
// For a process that only reads and then ends (fondirex --check): from now on the quick_check
// maps the file into memory instead of reading it a page at a time, which saves a system call
// and a copy per page, and the journal's pages are read twice. A read error of a mapped page
// is a signal instead of an error code; while the check runs, the process then says the file
// cannot be read and ends with `exitCode` (ReadErrorExit).
void mapQuickCheck(int exitCode);
} // namespace AdministrationFile
