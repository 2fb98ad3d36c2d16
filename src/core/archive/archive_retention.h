#pragma once

#include <QDate>
#include <QList>

#include "core/archive/archived_year.h"
#include "core/result.h"

class Database;

// The books must be kept seven years (the Dutch legal term); after that the treasurer decides
// per archive whether it goes. Nothing here deletes on its own.
class ArchiveRetention
{
public:
    static constexpr int DefaultYears = 7;
    static constexpr int MinimumYears = 1;
    static constexpr int MaximumYears = 99;

    // The archives whose year ended more than `termYears` years before `today`, oldest first.
    static QList<ArchivedYear> expired(const QList<ArchivedYear>& years, int termYears,
                                       const QDate& today);
    // The archives beside `databaseFile` past the term stored in the books
    // (ArchiveRetentionTerm), for the treasurer to delete or keep.
    static Result listExpired(Database& live, const QDate& today, QList<ArchivedYear>* years);
    // Deletes one archive the treasurer chose to let go.
    static Result remove(const ArchivedYear& year);
};
