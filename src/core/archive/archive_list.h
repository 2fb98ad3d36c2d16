#pragma once

#include <QList>
#include <QString>

#include "core/archive/archived_year.h"
#include "core/result.h"

// The archived years of an administration, read from the archive files themselves (each
// opened read-only, never changed).
class ArchiveList
{
public:
    // Every complete archive beside `databaseFile`, oldest year first. A file that cannot be
    // read fails the whole list with a Dutch message naming it.
    static Result read(const QString& databaseFile, QList<ArchivedYear>* years);
    // One archive file.
    static Result describe(const QString& archiveFile, ArchivedYear* year);
};
