// Holds the books as the program does (with their lock) and keeps switching to an archived
// year and back until it is killed: each round shows the archive, reads its ledger, builds the
// account overview's list beside it and returns to the current books. "klaar" on standard
// output once the books are open.
#include <QCoreApplication>
#include <cstdio>

#include "core/archiveview/archived_year_view.h"
#include "core/books/account_mutations.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    DataModule data;
    data.setExclusive(true);
    data.SelectAdministration(QString::fromLocal8Bit(argv[1]), 0);
    if (!data.OpenAllTables())
        return 3;
    Ledger ledger(data);
    ArchivedYearView view(data);
    std::printf("klaar\n");
    std::fflush(stdout);
    for (;;) {
        if (!view.show(QString::fromLocal8Bit(argv[2]), 2024))
            return 4;
        if (!ledger.ComputeLedgerTotals() || !AccountMutations(data).build(101))
            return 5;
        if (!view.showCurrent())
            return 6;
    }
}
