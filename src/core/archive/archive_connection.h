#pragma once

#include <QString>

#include "core/result.h"

struct sqlite3;

// A read-only connection to one archive file ("file:...?mode=ro"): nothing is ever written
// to an archive through it, and nothing is left beside it. Closed on destruction.
class ArchiveConnection
{
public:
    ArchiveConnection() = default;
    ~ArchiveConnection();
    ArchiveConnection(const ArchiveConnection&) = delete;
    ArchiveConnection& operator=(const ArchiveConnection&) = delete;

    // Fails with a Dutch message when the file is missing, is no database or lacks one of
    // the eight tables.
    Result open(const QString& archiveFile);
    void close();
    sqlite3* handle() const { return m_handle; }
    QString fileName() const { return m_fileName; }

    // The value the close wrote into the archive's own settings table; empty when absent.
    QString setting(const QString& key) const;

    // What the close records inside each archive (table instellingen).
    static constexpr const char* YearKey = "ArchiefJaar";
    static constexpr const char* ClosingDateKey = "ArchiefAfsluitdatum";
    static constexpr const char* TokenKey = "ArchiefSleutel";

private:
    sqlite3* m_handle = nullptr;
    QString m_fileName;
};
