// Runs one backup or restore as the program does, for the fault tests:
//   backup_fault_runner backup <live file> <target folder>
//     prints the outcome, then "--" and what the folder holds afterwards
//   backup_fault_runner restore <backup file> <drive>
//     restores into administration 0 below the drive and opens it, as the program does next
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/data/data_module.h"

namespace {
int backup(const QString& liveFile, const QString& target)
{
    const Result result = AdministrationBackup::make(liveFile, target);
    std::printf("%s\n--\n", result ? "ok" : qPrintable(result.error));
    for (const QString& entry :
         QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        std::printf("%s\n", qPrintable(entry));
    return result ? 0 : 1;
}

int restore(const QString& backupFile, const QString& drive)
{
    const Result result =
        AdministrationRestore::restore(backupFile, DataModule::administrationFile(drive, 0));
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    DataModule data;
    data.SelectAdministration(drive, 0);
    const QString error = data.OpenAllTables().error;
    data.CloseAllTables();
    return error.isEmpty() ? 0 : 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("backup"))
        return backup(args.at(2), args.at(3));
    if (args.size() == 4 && args.at(1) == QLatin1String("restore"))
        return restore(args.at(2), args.at(3));
    std::fprintf(stderr, "gebruik: backup <bestand> <map> | restore <backup> <schijf>\n");
    return 3;
}
