#pragma once

#include <QDate>
#include <QList>

#include "core/result.h"

class Database;

// The years the journal's lines fall in, which is the year a close archives. The opening
// balances a previous close booked ("beginbalans" from the equity account) do not count:
// dated on that closing day, they would make every journal seem to span two years.
class JournalYears
{
public:
    // Ascending; empty for a journal without lines of its own.
    static Result read(Database& db, QList<int>* years);
    // The year a journal without lines of its own is closed as: the one that ends on the
    // closing date, whether that is the 31st of December or new year's day.
    static int endingOn(const QDate& closingDate);
};
