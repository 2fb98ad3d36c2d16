/*
 * Switches a DataModule from its current database to an archive file: tables and connection are
 * closed, and exclusive mode dropped and read-only set, before the new file is opened.
 */
#include "core/archive/archive_opening.h"

#include <QFileInfo>

#include "core/data/data_module.h"

Result ArchiveOpening::open(DataModule& data, const QString& archiveFile)
{
    if (!QFileInfo(archiveFile).isFile())
        return Result::failure(
            QStringLiteral("Het archief %1 bestaat niet.").arg(QFileInfo(archiveFile).fileName()));
    data.CloseAllTables();
    data.Database1.disconnect();
    data.setExclusive(false);
    data.setReadOnly(true);
    data.Database1.setFileName(archiveFile);
    return data.open();
}
