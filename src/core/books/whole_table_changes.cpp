/*
 * Runs changes that touch a whole table at once and reports any failure through Result.
 */
#include "core/books/whole_table_changes.h"

#include "core/data/data_module.h"
#include "core/store/pending_edits.h"

Result WholeTableChanges::empty(Table& table)
{
    return table.emptyTable() ? Result::success() : Result::failure(table.lastError());
}

Result WholeTableChanges::zeroEveryBalance(DataModule& data)
{
    return run(data, QStringLiteral("UPDATE rekeningen SET saldo = 0"), data.rekeningtabel);
}

Result WholeTableChanges::run(DataModule& data, const QString& sql, Table& changed)
{
    const Result ran = data.Database1.exec(sql);
    // After the SQL succeeds, the given table is reread so it shows the new rows; a failed
    // statement returns its own result without a reread.
    return ran ? PendingEdits::rereadAll({&changed}) : ran;
}
