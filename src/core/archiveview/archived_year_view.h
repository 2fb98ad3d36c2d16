#pragma once

#include <QString>

#include "core/result.h"

class DataModule;
class Database;

// Shows a closed year from its archive in the program's own windows: the shared data module
// is pointed at the archive, opened read-only, and back at the current books on request.
//
// While an archive is shown the current books are closed, so nothing can write to them, and
// the archive is read through a read-only connection, so SQLite refuses every write to it; the
// one list the overviews build (the account overview's mutations) goes to a temporary table of
// that connection, never to a file. The administration's lock stays held throughout.
class ArchivedYearView
{
public:
    explicit ArchivedYearView(DataModule& data) : m_data(data) {}

    // Closes the current books (or the archive shown) and opens `archiveFile` read-only in
    // their place. On failure the books shown before are open again and the message says why.
    Result show(const QString& archiveFile, int year);
    // Back to the current books; nothing happens when they are shown already.
    Result showCurrent();

    bool isShown() const { return m_year != 0; }
    int year() const { return m_year; }
    QString archiveFile() const { return isShown() ? m_archiveFile : QString(); }
    // The current books' file, also while an archive takes its place.
    QString currentFile() const;

    // Whether `database` is an archived year opened for viewing: read-only, and named as an
    // archive in an archive folder.
    static bool showsArchive(const Database& database);
    // "Archief 2025 — alleen lezen": what every window's title says while that year is shown.
    static QString readOnlyTitle(int year);

private:
    Result openArchive(const QString& archiveFile);
    Result reopenCurrent();

    DataModule& m_data;
    int m_year = 0;
    QString m_archiveFile;
    QString m_currentFile;
    bool m_currentReadOnly = false;
};
