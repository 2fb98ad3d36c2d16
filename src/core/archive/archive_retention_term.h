#pragma once

#include "core/result.h"

class Database;

// How many years the archives of closed years are kept before they are offered for deletion.
// A setting of the books (table instellingen), not of the computer: it travels with them.
class ArchiveRetentionTerm
{
public:
    static constexpr const char* Key = "ArchiefBewaartermijn";

    // The stored term, or ArchiveRetention::DefaultYears when none or no valid one is stored.
    static int read(Database& db);
    // Refuses a term outside ArchiveRetention::MinimumYears .. MaximumYears.
    static Result write(Database& db, int years);
};
