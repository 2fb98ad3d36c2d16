/*
 * Posts each table's pending edit, or rereads each active table, and stops at the first table that
 * fails, returning that table's last error.
 */
#include "core/store/pending_edits.h"

#include "core/store/table.h"

Result PendingEdits::postAll(const QList<Table*>& tables)
{
    for (Table* table : tables) {
        // A table in any other state holds nothing unposted and is skipped.
        const bool editing =
            table->state() == Table::State::Edit || table->state() == Table::State::Insert;
        if (editing && !table->post())
            return Result::failure(table->lastError());
    }
    return Result::success();
}

Result PendingEdits::rereadAll(const QList<Table*>& tables)
{
    for (Table* table : tables)
        if (table->isActive() && !table->refresh())
            return Result::failure(table->lastError());
    return Result::success();
}
