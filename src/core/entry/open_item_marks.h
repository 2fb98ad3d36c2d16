#pragma once

#include <QString>

#include "core/result.h"

class Database;
class Table;

// Marking open items with "S" and merging two marked items into one. Works on the open
// items the table shows under its current filter, in table order.
class OpenItemMarks
{
public:
    struct MergeOutcome
    {
        // Marked items found, at most 2.
        int marked = 0;
        bool merged = false;
        QString error;
    };

    // "N" becomes "J"; anything else, an empty mark included, becomes "N". Fails with the
    // table's message when there is no current item or the store refuses.
    static Result toggleMark(Table& items);

    // Merges the first two marked items: the second keeps its date and description, takes
    // the sum of both amounts and loses its mark; the first is deleted. Amounts that cancel
    // delete both. Items marked after the second stay marked. One transaction.
    static MergeOutcome mergeMarked(Database& database, Table& items);
};
