#include "core/app/check_command.h"

#include "core/app/administration_session.h"
#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/private_files.h"
#include "core/settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {
// Folders that existed before the program made them private keep their rights; the check
// is where the treasurer hears of them.
void mentionWideFolders(const Settings& settings, QTextStream& err)
{
    for (const QString& folder : {settings.ProgramDirectory(), settings.DataDirectory()}) {
        const QString rights = PrivateFiles::widerRights(folder);
        if (rights.isEmpty())
            continue;
        err << QStringLiteral("Let op: de map %1 is ook voor anderen toegankelijk (rechten %2). "
                              "Daarin staan ledengegevens; maak de map alleen voor uzelf "
                              "toegankelijk (rechten 0700).")
                   .arg(QDir::toNativeSeparators(folder), rights)
            << Qt::endl;
    }
}
} // namespace

int CheckCommand::run(Settings& settings, QTextStream& out, QTextStream& err)
{
    DataModule data;
    // A check writes nothing into the books: no journal mode, no index, no side files.
    data.setReadOnly(true);
    // A check on an empty mount point says so instead of making books there.
    data.setAskBeforeCreating(true);
    Ledger ledger(data);
    AdministrationSession session(settings, data, ledger);
    // A check only reads the books: the group totals are left as they are.
    const ShowSequenceOutcome outcome = session.runShowSequence({}, false);
    mentionWideFolders(settings, err);
    if (!outcome.result) {
        err << outcome.result.error << Qt::endl;
        return CannotOpen;
    }
    if (!outcome.warning.isEmpty())
        err << outcome.warning << Qt::endl;
    out << outcome.ledger.text << Qt::endl;
    if (!outcome.openItemsWarning.isEmpty())
        out << outcome.openItemsWarning << Qt::endl;
    return outcome.ledger.inBalance && outcome.openItemsWarning.isEmpty() ? InBalance
                                                                          : OutOfBalance;
}

int CheckCommand::runProcess(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The process only reads and ends: the quick_check may read the file mapped.
    AdministrationFile::mapQuickCheck(CannotOpen);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(Settings::shared(), out, err);
}
