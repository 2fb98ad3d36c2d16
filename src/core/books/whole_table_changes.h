#pragma once

#include <QString>

#include "core/result.h"

class DataModule;
class Table;

// The statements the year-end close and the clean slate run over whole tables. Each leaves
// the table's cursor reread, so no window shows a row that is gone.
class WholeTableChanges
{
public:
    static Result empty(Table& table);
    static Result zeroEveryBalance(DataModule& data);
    // Runs `sql` and rereads `changed`, the table it wrote to.
    static Result run(DataModule& data, const QString& sql, Table& changed);
};
