#pragma once

#include <QString>

#include "core/books/account_book.h"
#include "core/result.h"

class DataModule;

// Last year's accounts as they stood when that year was closed, read (read-only) from the
// archive the close wrote beside the database (ArchiveFolder). The archive is the administration
// just before the journal was emptied, so its balances are the ones last year's statements printed
// at the close: the statements built from this book give exactly last year's figures.
struct PreviousYearBook
{
    int year = 0;
    // An archive of that year exists and was read; only then does a comparison print.
    bool found = false;
    AccountBook book;
    // A failure when the archive exists but cannot be read: the Dutch message names the
    // year and the file, and the statement prints without the comparison.
    Result result;

    // The year before the typed report year ("2026" gives 2025); 0 for a text without a year.
    static int yearBefore(const QString& reportYear);
    static bool exists(DataModule& data, int year);
    static PreviousYearBook read(DataModule& data, int year);
};
