// Makes one collection run of March 2026 on the administration below the given drive, writing
// the given file, and kills itself the moment the run passes the named step (or runs to the
// end when the step is "geen"). Prints "klaar" when the run was made.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/collection/collection_run.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    DataModule data;
    data.SelectAdministration(QString::fromLocal8Bit(argv[1]), 0);
    if (const Result opened = data.OpenAllTables(); !opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 2;
    }
    Ledger ledger(data);
    CollectionRun run(data, ledger);
    const char* killAt = argv[3];
    run.setStepObserver([killAt](const char* step) {
        if (std::strcmp(step, killAt) == 0)
            std::raise(SIGKILL);
    });
    CollectionRun::Request request;
    request.months = {3};
    request.today = QDate(2026, 3, 2);
    request.collectionDate = QDate(2026, 3, 20);
    request.now = QDateTime(request.today, QTime(10, 0));
    request.associationName = QStringLiteral("Crescendo");
    const Result made = run.make(request, QString::fromLocal8Bit(argv[2]));
    if (!made) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error));
        return 1;
    }
    std::printf("klaar\n");
    return 0;
}
