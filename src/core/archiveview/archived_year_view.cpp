/*
 * Switches the shared data module's one Database between the current books and a read-only
 * archive, and back again. The first time show leaves the books, it records their file and
 * read-only flag. It then checks the archive, closes all tables and opens the archive. On failure
 * it reopens whatever was shown before, either the previous archive or the books. m_year doubles
 * as the flag for whether an archive is shown, so it is set only after an open succeeds.
 */
#include "core/archiveview/archived_year_view.h"

#include "core/archive/archive_folder.h"
#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/store/statement.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The scratch list gets a table of its own in the connection's temporary schema, which comes
// first when SQLite looks up a name, so building it reads the archive and writes nothing there.
Result shadowScratchTable(Database& database)
{
    // Reads the archive's own definition of its hulp table from main, so the temporary copy gets
    // the same columns; an archive without that table is refused.
    Statement definition(database.handle(),
                         QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' "
                                        "AND name = 'hulp'"));
    if (!definition.isValid() || !definition.step())
        return Result::failure(QStringLiteral("Het archief mist de hulptabel."));
    QString sql = definition.column(0).toString();
    // Only the words CREATE TABLE are rewritten; the name and the columns stay as they are, so the
    // temporary table takes the place of the archive's one for lookups.
    sql.replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TEMP TABLE"),
                Qt::CaseInsensitive);
    return database.exec(sql);
}
} // namespace

QString ArchivedYearView::currentFile() const
{
    // While an archive is shown, Database1 carries the archive's name, so the name recorded before
    // the switch is returned instead.
    return isShown() ? m_currentFile : m_data.Database1.fileName();
}

bool ArchivedYearView::showsArchive(const Database& database)
{
    const QFileInfo file(database.fileName());
    return database.isReadOnly() && ArchiveFolder::yearOf(file.fileName()) != 0 &&
           file.dir().dirName() == QLatin1String(ArchiveFolder::FolderName);
}

QString ArchivedYearView::readOnlyTitle(int year)
{
    return QStringLiteral("Archief %1 — alleen lezen").arg(year);
}

Result ArchivedYearView::show(const QString& archiveFile, int year)
{
    // A pending transaction is refused here because CloseAllTables below would close the books
    // while that work is still in progress.
    if (m_data.Database1.inTransaction())
        return Result::failure(QStringLiteral("Er wordt nog iets verwerkt. Probeer het zo "
                                              "opnieuw."));
    const QString wanted = QFileInfo(archiveFile).absoluteFilePath();
    // Only the first switch away from the books records them. When going from one archive to
    // another, Database1 holds the earlier archive, which must not be taken for the books.
    if (!isShown()) {
        m_currentFile = m_data.Database1.fileName();
        m_currentReadOnly = m_data.Database1.isReadOnly();
    }
    if (QFileInfo(wanted) == QFileInfo(m_currentFile))
        return Result::failure(QStringLiteral("Dit is de lopende administratie, geen archief."));
    // Checked before anything is closed: a damaged archive leaves the books shown as they are.
    if (const Result checked = AdministrationFile::check(wanted); !checked)
        return Result::failure(QStringLiteral("Het archief van %1 kan niet worden geopend: %2")
                                   .arg(year)
                                   .arg(checked.error));
    // Kept so a failed open can go back to the archive shown before; a shownBefore of 0 means the
    // books were shown.
    const int shownBefore = m_year;
    const QString archiveBefore = m_archiveFile;
    m_data.CloseAllTables();
    if (const Result opened = openArchive(wanted); !opened) {
        m_data.CloseAllTables();
        // If going back fails too, both messages are joined. m_year is restored either way, so
        // year() still names the archive tried before.
        const Result back = shownBefore ? openArchive(archiveBefore) : reopenCurrent();
        if (!back) {
            m_year = shownBefore;
            return Result::failure(opened.error + QLatin1Char(' ') + back.error);
        }
        m_year = shownBefore;
        return Result::failure(QStringLiteral("Het archief van %1 kan niet worden geopend: %2")
                                   .arg(year)
                                   .arg(opened.error));
    }
    // Set only after the archive is open, so isShown() never reports a year whose file failed to
    // open.
    m_year = year;
    m_archiveFile = wanted;
    return Result::success();
}

Result ArchivedYearView::openArchive(const QString& archiveFile)
{
    Database& database = m_data.Database1;
    // The file name and the read-only flag are set before connect, so the connection is read-only
    // from its start.
    database.setFileName(archiveFile);
    database.setReadOnly(true);
    if (const Result connected = database.connect(); !connected)
        return connected;
    // The scratch table is made before the data module opens its tables, so the list the overviews
    // build already finds the temporary one.
    if (const Result scratch = shadowScratchTable(database); !scratch)
        return scratch;
    return m_data.open();
}

Result ArchivedYearView::showCurrent()
{
    if (!isShown())
        return Result::success();
    m_data.CloseAllTables();
    m_year = 0;
    m_archiveFile.clear();
    return reopenCurrent();
}

Result ArchivedYearView::reopenCurrent()
{
    m_data.Database1.setFileName(m_currentFile);
    m_data.Database1.setReadOnly(m_currentReadOnly);
    // Restores the read-only flag the books had when they were left, not always writable.
    return m_data.open();
}
