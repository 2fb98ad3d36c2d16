#include "core/archive/archive_leftovers.h"

#include <QDir>
#include <QFileInfo>

#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/archive/archive_writer.h"
#include "core/backup/administration_restore.h"
#include "core/backup/durable_file.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

QString committedKey(Database& live)
{
    Statement st(live.handle(),
                 QStringLiteral("SELECT waarde FROM instellingen WHERE sleutel = ?"));
    st.bindAll({QLatin1String(ArchiveWriter::BooksKey)});
    return st.step() ? st.column(0).toString() : QString();
}

QString keyOf(const QString& building)
{
    ArchiveConnection archive;
    return archive.open(building) ? archive.setting(QLatin1String(ArchiveConnection::TokenKey))
                                  : QString();
}

} // namespace

void ArchiveLeftovers::settle(Database& live)
{
    if (!live.isConnected() || live.isReadOnly())
        return;
    // A killed restore's copies of archives never replaced anything yet.
    const QDir folder(ArchiveFolder::of(live.fileName()));
    for (const QString& scratch : folder.entryList(
             {QStringLiteral("*") + QLatin1String(AdministrationRestore::ScratchSuffix)},
             QDir::Files))
        DurableFile::removeWithSideFiles(folder.filePath(scratch));
    const QString committed = committedKey(live);
    for (const QString& building : ArchiveFolder::buildingFiles(live.fileName())) {
        const QString finalFile = building.chopped(qstrlen(ArchiveFolder::BuildingSuffix));
        // A hot journal beside the copy means it was killed while being marked: never part of
        // a committed close, and reading it would need to write.
        const bool interrupted = QFileInfo::exists(building + QStringLiteral("-journal"));
        const QString key = interrupted ? QString() : keyOf(building);
        const bool ofCommittedClose =
            !committed.isEmpty() && key == committed && ArchiveFolder::yearOf(finalFile) > 0;
        if (!ofCommittedClose) {
            DurableFile::removeWithSideFiles(building);
            continue;
        }
        // The books were closed with this copy verified and on the disk; it only lacks its
        // name. Should it fail its checks now, it is still the year's only copy: left alone.
        if (QFileInfo::exists(finalFile))
            DurableFile::removeWithSideFiles(building);
        else if (ArchiveWriter::verify(building, key))
            DurableFile::replace(building, finalFile);
    }
}
