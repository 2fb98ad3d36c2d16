#pragma once

#include <QList>

#include "core/result.h"

class Database;

// The years the journal's lines fall in, which is the year a close archives. The opening
// balances a previous close booked ("beginbalans" from the equity account) only count when
// nothing else is there: dated on the closing day, they would otherwise make every journal
// seem to span two years.
class JournalYears
{
public:
    // Ascending; empty for an empty journal.
    static Result read(Database& db, QList<int>* years);
};
