/*
 * Restores a checked backup database over the live one, then brings back the other files the
 * backup folder lists. restore sets the order. It checks the backup file, and buildScratch copies
 * its pages into a scratch file, adds the tables and fields the live file has and the backup
 * lacks, and reads the result back. AdministrationFiles then makes scratch copies of the listed
 * files. swapIn folds the live file's log into it, keeps it under the kept suffix and renames the
 * scratch file over it. Last, the listed files are renamed into place. Every step before swapIn
 * writes only scratch files, and these are removed when any step fails.
 */
#include "core/backup/administration_restore.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

#include "core/backup/administration_files.h"
#include "core/backup/backup_file_check.h"
#include "core/backup/durable_file.h"
#include "core/data/data_module.h"
#include "core/invoices/invoice_number_marks.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

// Closes the connection when it goes out of scope.
struct Connection
{
    // An open that fails can still leave a handle behind, and sqlite3_close does nothing on null,
    // so every early return below closes whatever was opened through this destructor.
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
};

// Wraps a reason in the full refusal sentence, which also says the administration was left
// unchanged.
QString failed(const QString& reason)
{
    return QStringLiteral("De backup kan niet worden teruggezet: %1 De administratie is niet "
                          "gewijzigd.")
        .arg(reason);
}

// Only the low byte of the extended code is compared, so a disk-full code gives the full-disk
// message and any other code gives the unwritable-folder one. SQLITE_IOERR_WRITE (778) has low
// byte 10, which is SQLITE_IOERR, so it reports the folder. Both messages name the live file's
// folder, where the scratch file is written.
QString writeFailure(const QString& liveFile, int code)
{
    if ((code & 0xff) == SQLITE_FULL)
        return failed(
            QStringLiteral("de schijf van %1 is vol.").arg(QFileInfo(liveFile).absolutePath()));
    return failed(QStringLiteral("in de map %1 kan niet worden geschreven.")
                      .arg(QFileInfo(liveFile).absolutePath()));
}

// Copies every page of the backup into the scratch file with SQLite's online backup, reading the
// backup through a read-only connection; returns SQLITE_OK or the extended code of the failure.
int copyPages(const QString& backupFile, const QString& scratch)
{
    Connection source;
    Connection target;
    if (const int rc = Database::openReadOnly(backupFile, &source.handle); rc != SQLITE_OK)
        return rc;
    const int rc = sqlite3_open_v2(QFile::encodeName(scratch).constData(), &target.handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Extended codes are returned to the caller, and writeFailure reduces them to their primary
    // code.
    sqlite3_extended_result_codes(target.handle, 1);
    sqlite3_backup* copy = sqlite3_backup_init(target.handle, "main", source.handle, "main");
    // When init fails, SQLite stores the error on the destination connection, so it is read there.
    if (!copy)
        return sqlite3_extended_errcode(target.handle);
    // A step of -1 copies all pages in one call; sqlite3_backup_finish moves any error of the copy
    // onto the target connection, where the return reads it.
    sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    return sqlite3_extended_errcode(target.handle);
}

// One row of sqlite_master that has SQL text: the kind of object, its name, the table it belongs
// to and the statement that creates it.
struct SchemaEntry
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

// The SQL filter leaves out the automatic indexes behind UNIQUE and PRIMARY KEY, and the name
// filter leaves out SQLite's own tables; descending type lists tables before indexes, so an index
// is created after its table.
QList<SchemaEntry> schemaOf(sqlite3* handle)
{
    QList<SchemaEntry> entries;
    Statement st(handle, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                        "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                                        "ORDER BY type DESC"));
    while (st.step())
        entries.append({st.column(0).toString(), st.column(1).toString(), st.column(2).toString(),
                        st.column(3).toString()});
    return entries;
}

// Returns one definition per column of the table, made of the quoted name, the declared type and,
// if any, the default as SQL text (a column memo of type TEXT with default 0 gives "memo" TEXT
// DEFAULT 0). It also adds the lowercased names to names, so that callers can compare without
// case.
QStringList columnDefinitions(sqlite3* handle, const QString& table, QSet<QString>* names)
{
    QStringList definitions;
    Statement st(handle, QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"));
    st.bind(1, table);
    while (st.step()) {
        const QString name = st.column(0).toString();
        names->insert(name.toLower());
        QString definition = QStringLiteral("\"%1\" %2").arg(name, st.column(1).toString());
        if (!st.columnIsNull(2))
            definition += QStringLiteral(" DEFAULT ") + st.column(2).toString();
        definitions << definition;
    }
    return definitions;
}

// Tables and trailing fields the live file has and the backup lacks: the program added them
// after the backup was made. They come back empty; the backup's own rows stay as they are.
QStringList completionStatements(sqlite3* live, sqlite3* scratch)
{
    // Table names are lowercased here and below because SQLite matches names without regard to
    // case.
    QSet<QString> scratchTables;
    for (const SchemaEntry& entry : schemaOf(scratch))
        if (entry.type == QLatin1String("table"))
            scratchTables.insert(entry.name.toLower());
    QStringList statements;
    for (const SchemaEntry& entry : schemaOf(live)) {
        // Every live object whose table the backup lacks is recreated whole: the table itself and
        // its indexes and triggers.
        if (!scratchTables.contains(entry.table.toLower())) {
            statements << entry.sql;
            continue;
        }
        // For a table that both files have, only missing columns are added; indexes and triggers
        // of such tables are not compared.
        if (entry.type != QLatin1String("table"))
            continue;
        QSet<QString> present;
        // Only the name set is needed from the scratch side, and only the definitions from the
        // live side.
        columnDefinitions(scratch, entry.name, &present);
        QSet<QString> unused;
        const QStringList liveColumns = columnDefinitions(live, entry.name, &unused);
        for (const QString& definition : liveColumns) {
            // The name is read back from between the quotes that columnDefinitions put around it.
            const QString name = definition.section(QLatin1Char('"'), 1, 1);
            // ADD COLUMN appends the field at the end, and the backup's existing rows take its
            // default, or null when it has none.
            if (!present.contains(name.toLower()))
                statements << QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                                  .arg(entry.name, definition);
        }
    }
    return statements;
}

// Applies completionStatements to the scratch file. A missing or unreadable live file has nothing
// to add, so the backup stays as it is and SQLITE_OK is returned.
int complete(const QString& liveFile, const QString& scratch)
{
    if (!QFileInfo::exists(liveFile))
        return SQLITE_OK;
    Connection live;
    Connection target;
    if (const int rc = Database::openReadOnly(liveFile, &live.handle); rc != SQLITE_OK)
        return SQLITE_OK; // books that cannot be read add nothing to the backup
    // Opened without CREATE, because copyPages must already have made the scratch file.
    if (const int rc = sqlite3_open_v2(QFile::encodeName(scratch).constData(), &target.handle,
                                       SQLITE_OPEN_READWRITE, nullptr);
        rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(target.handle, 1);
    const QStringList statements = completionStatements(live.handle, target.handle);
    if (statements.isEmpty())
        return SQLITE_OK;
    // All statements run in one transaction taken with the write lock at once. sqlite3_exec stops
    // at the first failing statement with the transaction still open, and the rollback below
    // undoes what ran before it.
    QString script = QStringLiteral("BEGIN IMMEDIATE;");
    for (const QString& statement : statements)
        script += statement + QLatin1Char(';');
    script += QStringLiteral("COMMIT;");
    const int rc =
        sqlite3_exec(target.handle, script.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        sqlite3_exec(target.handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(target.handle);
}

// Runs quick_check limited to one reported problem on the finished scratch file; only a single
// "ok" row passes, and a failed open or statement counts as not reading back.
bool readsBack(const QString& scratch)
{
    Connection handle;
    if (sqlite3_open_v2(QFile::encodeName(scratch).constData(), &handle.handle,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    Statement st(handle.handle, QStringLiteral("PRAGMA quick_check(1)"));
    return st.isValid() && st.step() && st.column(0).toString() == QLatin1String("ok");
}

// Committed work that still sits in the live file's write-ahead log goes into the file
// itself, so the kept copy holds it and no log is left to be read into the restored file.
bool checkpointed(const QString& liveFile)
{
    const QString log = liveFile + QStringLiteral("-wal");
    // A journal left by a process killed while it switched the file to the log is rolled
    // back into the file it belongs to, never read into the restored one.
    const QString journal = liveFile + QStringLiteral("-journal");
    // The live file is opened only when a log or journal has content; with both empty or absent
    // there is nothing to fold back.
    if (QFileInfo(log).size() > 0 || QFileInfo(journal).size() > 0) {
        // The connection lives in this block, so it is closed before the side files are removed
        // below.
        Connection live;
        if (sqlite3_open_v2(QFile::encodeName(liveFile).constData(), &live.handle,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        // Reading rolls a hot journal back; what is left after that SQLite no longer needs.
        if (sqlite3_exec(live.handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return false;
        // TRUNCATE copies the log into the file and empties it; its result goes unchecked because
        // the size test after the block decides.
        sqlite3_exec(live.handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    // A log that still has content was not taken in completely, and swapIn reports the false
    // result as the administration still being in use.
    if (QFileInfo(log).size() > 0)
        return false;
    // With the log folded in, the side files are removed so none is left beside the name the
    // restored file takes.
    QFile::remove(journal);
    QFile::remove(log);
    QFile::remove(liveFile + QStringLiteral("-shm"));
    return true;
}

Result buildScratch(const QString& backupFile, const QString& liveFile, const QString& scratch)
{
    // A scratch file left by an interrupted restore is removed with its side files, so the page
    // copy starts on a new file and no stale journal is applied to it.
    DurableFile::removeWithSideFiles(scratch);
    // SQLite gives the scratch file's journal its rights: private before the first page.
    int rc = PrivateFiles::createEmpty(scratch) ? copyPages(backupFile, scratch) : SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = complete(liveFile, scratch);
    // The page copy and the completion share one message path. A failed createEmpty arrives as
    // SQLITE_CANTOPEN and so reads as an unwritable folder.
    if (rc != SQLITE_OK)
        return Result::failure(writeFailure(liveFile, rc));
    if (const Result carried = InvoiceNumberMarks::carryAcrossRestore(liveFile, scratch); !carried)
        return Result::failure(failed(carried.error));
    // The read-back runs after every change to the scratch file, so it checks exactly what will
    // replace the live file.
    if (!readsBack(scratch))
        return Result::failure(failed(QStringLiteral("de kopie van de backup leest niet goed "
                                                     "terug.")));
    // Rights and flush come last, once the content is final; the flush puts the pages on disk
    // before swapIn renames the file.
    if (!PrivateFiles::restrict(scratch) || !DurableFile::sync(scratch))
        return Result::failure(writeFailure(liveFile, SQLITE_IOERR));
    return Result::success();
}

// Without a live file the scratch file is only renamed into place. Otherwise the live log is
// folded in first, so the kept copy is complete. The kept copy is made before the rename, and a
// failure at either step stops before the live file is touched.
Result swapIn(const QString& liveFile, const QString& scratch)
{
    if (QFileInfo::exists(liveFile)) {
        if (!checkpointed(liveFile))
            return Result::failure(failed(QStringLiteral("de administratie is nog in gebruik.")));
        if (!DurableFile::keepCopy(liveFile,
                                   liveFile + QLatin1String(AdministrationRestore::KeptSuffix)))
            return Result::failure(writeFailure(liveFile, SQLITE_IOERR));
    }
    if (!DurableFile::replace(scratch, liveFile))
        return Result::failure(writeFailure(liveFile, SQLITE_IOERR));
    return Result::success();
}

} // namespace

// Both paths are made absolute and cleaned, then compared without case, so "/data/Adm/" and
// "/data/adm" count as the same folder.
bool AdministrationRestore::isOwnDirectory(const QString& directory, const QString& dataDirectory)
{
    return QDir::cleanPath(QFileInfo(directory).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(dataDirectory).absoluteFilePath()),
                        Qt::CaseInsensitive) == 0;
}

// Returns the failure of the first step that fails, after removing every scratch file, or success
// once the database and all listed files are in place.
Result AdministrationRestore::restore(const QString& backupFile, const QString& liveFile)
{
    if (!QFileInfo::exists(backupFile))
        return Result::failure(
            failed(QStringLiteral("het bestand %1 bestaat niet.").arg(backupFile)));
    // The check only reads the backup; a refusal returns its own message before any file is
    // written.
    if (QString problem = BackupFileCheck::check(backupFile); !problem.isEmpty())
        return Result::failure(problem);
    const QString scratch = liveFile + QLatin1String(ScratchSuffix);
    const QString suffix = QLatin1String(ScratchSuffix);
    const QString backupDirectory = QFileInfo(backupFile).absolutePath();
    const QString dataDirectory = QFileInfo(liveFile).absolutePath();
    // The list is read before anything is written; without a list, files is empty and only the
    // database is restored.
    const QStringList files = AdministrationFiles::listed(backupDirectory);
    // The files get scratch copies too before anything is renamed, so a full disk refuses
    // the restore as a whole.
    Result result = buildScratch(backupFile, liveFile, scratch);
    if (result) {
        // The file copies are made only after the scratch database is whole, and a failure among
        // them is reported as a write failure of the data folder.
        if (Result copied =
                AdministrationFiles::copyAside(backupDirectory, files, dataDirectory, suffix);
            !copied)
            result = Result::failure(writeFailure(liveFile, SQLITE_IOERR));
    }
    if (result)
        result = swapIn(liveFile, scratch);
    // This runs after the database has been swapped, so a failure here cannot be undone: the
    // message says the administration was restored but not every file, and asks for the restore to
    // be run again.
    if (result && !AdministrationFiles::moveIntoPlace(dataDirectory, files, suffix,
                                                      QLatin1String(KeptSuffix)))
        result = Result::failure(QStringLiteral(
            "De administratie is teruggezet, maar niet alle bestanden uit de map van de backup "
            "konden worden teruggezet. Zet de backup nog eens terug."));
    // On failure the scratch database and the remaining file copies are removed; after a
    // successful swap the scratch name no longer exists, so only the files' leftovers are removed.
    if (!result) {
        DurableFile::removeWithSideFiles(scratch);
        AdministrationFiles::removeCopies(dataDirectory, files, suffix);
        return result;
    }
    DataModule::forgetCheckedFiles();
    // Success carries the change flags of every area of the books, since all of them now come from
    // the backup.
    return result.changed(Result::Accounts | Result::Journal | Result::Receivables |
                          Result::Payables | Result::Members | Result::Budgets | Result::SentMail |
                          Result::Scratch);
}
