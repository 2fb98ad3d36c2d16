#pragma once

#include <QList>

#include "core/result.h"

class Table;

// Routines that write behind the cursors (the ledger, the year-end close, the clean slate)
// first post an edit a window left pending, so it is neither lost nor written over the
// result afterwards; whole-table changes then make the cursors reread their rows.
class PendingEdits
{
public:
    // Fails with the message of the first table that refused.
    static Result postAll(const QList<Table*>& tables);
    static Result rereadAll(const QList<Table*>& tables);
};
