#pragma once

#include <QString>

class Database;

// What a killed close leaves in the archive folder is settled at the next start, before
// anything else is done with the books: the copies of archives a killed restore or anonymising left
// are removed, an archive still being written whose close did commit (the books carry its key) is
// finished, renamed to its year; any other is removed. Only for the program that holds the
// administration's lock.
class ArchiveLeftovers
{
public:
    static void settle(Database& live);
};
