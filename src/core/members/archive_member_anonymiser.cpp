/*
 * Removes a former member's traces from every archive of closed years. formerTraces gathers the
 * member's texts and addresses from each archive. anonymise walks the archives and stops at the
 * first failure. anonymiseArchive reads the archive's token, copies the archive into a scratch
 * file, scrubs and vacuums the copy, then restricts, verifies, syncs and renames it over the
 * original. Any failure removes the scratch and leaves the original unchanged.
 */
#include "core/members/archive_member_anonymiser.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/archive/archive_writer.h"
#include "core/backup/durable_file.h"
#include "core/members/former_member_anonymiser.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

QString failed(const QString& archiveFile)
{
    return QStringLiteral("Het lid is geanonimiseerd in de administratie, maar niet in het "
                          "archief %1; dat archief is ongewijzigd. Probeer het opnieuw.")
        .arg(QFileInfo(archiveFile).fileName());
}

bool copyInto(const QString& archiveFile, const QString& scratch)
{
    // A leftover scratch from an earlier run is removed first. VACUUM INTO then writes into a new
    // empty file, created private so the copy never exists with wider permissions.
    DurableFile::removeWithSideFiles(scratch);
    if (!PrivateFiles::createEmpty(scratch))
        return false;
    ArchiveConnection archive;
    if (!archive.open(archiveFile))
        return false;
    // %Q quotes the path as an SQL string, so a quote in the file name cannot break the statement.
    char* sql = sqlite3_mprintf("VACUUM INTO %Q", QFile::encodeName(scratch).constData());
    const int rc = sqlite3_exec(archive.handle(), sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    return rc == SQLITE_OK;
}

// The member's row in the archive, found by number: rowids need not match the books'.
qint64 rowOf(Database& db, int memberNumber)
{
    Statement row(db.handle(), QStringLiteral("SELECT rowid FROM leden WHERE LidNr = ?"));
    row.bindAll({memberNumber});
    // A missing row yields 0, which scrubCopy treats as no row.
    return row.step() ? row.columnInt64(0) : 0;
}

QStringList joined(QStringList first, const QStringList& more)
{
    // Example: first ["Jansen"], more ["jansen", "", "Utrecht"] gives ["Jansen", "Utrecht"]. Empty
    // texts and case-insensitive duplicates are skipped, and the order is kept.
    for (const QString& text : more)
        if (!text.isEmpty() && !first.contains(text, Qt::CaseInsensitive))
            first << text;
    return first;
}

// Within the copy the scratch needs no journal: a failure throws the whole copy away. VACUUM
// rewrites the file from its live rows, so neither free pages nor any journal keep the texts.
Result scrubCopy(const QString& scratch, int memberNumber, const QStringList& addresses,
                 const QStringList& texts)
{
    Database db(QStringLiteral("archief-anonimiseren"));
    db.setFileName(scratch);
    if (const Result connected = db.connect(); !connected)
        return connected;
    // A failed journal setting stops the scrub and the vacuum, although the lookups below still
    // run.
    Result result = db.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    // Not a member yet that year, the member has no row; mail may still be in the log.
    const qint64 rowId = rowOf(db, memberNumber);
    const QStringList own =
        rowId > 0 ? FormerMemberAnonymiser::personalTexts(db, rowId) : QStringList();
    if (result)
        result = FormerMemberAnonymiser::scrub(
            db, rowId, memberNumber, joined(addresses, {own.value(5)}), joined(texts, own));
    if (result)
        result = db.exec(QStringLiteral("VACUUM"));
    // The connection closes before the copy is verified and renamed, with or without success.
    db.disconnect();
    return result;
}

} // namespace

void ArchiveMemberAnonymiser::formerTraces(const QString& databaseFile, int memberNumber,
                                           QStringList* addresses, QStringList* texts)
{
    for (const QString& file : ArchiveFolder::files(databaseFile)) {
        ArchiveConnection archive;
        // Archives that cannot be opened or hold no row for the member add nothing.
        if (!archive.open(file))
            continue;
        Statement row(archive.handle(), QStringLiteral("SELECT Naam, Voornaam, Straat, Pcode, "
                                                       "Plaats, Email FROM leden WHERE LidNr = ?"));
        row.bindAll({memberNumber});
        if (!row.step())
            continue;
        QStringList found;
        // The first five columns are texts and the sixth is the address. Example: "Jansen",
        // "Piet", "Dorpsstraat 1", "1234 AB", "Utrecht".
        for (int i = 0; i < 5; ++i)
            found << row.column(i).toString().trimmed();
        *texts = joined(*texts, found);
        *addresses = joined(*addresses, {row.column(5).toString().trimmed()});
    }
}

Result ArchiveMemberAnonymiser::anonymise(const QString& databaseFile, int memberNumber,
                                          const QStringList& addresses, const QStringList& texts)
{
    // The first failure stops the walk: earlier archives stay anonymised and later ones are left
    // untouched.
    for (const QString& archive : ArchiveFolder::files(databaseFile))
        if (const Result done = anonymiseArchive(archive, memberNumber, addresses, texts); !done)
            return done;
    return Result::success();
}

Result ArchiveMemberAnonymiser::anonymiseArchive(const QString& archiveFile, int memberNumber,
                                                 const QStringList& addresses,
                                                 const QStringList& texts)
{
    const QString scratch = archiveFile + QLatin1String(ArchiveFolder::AnonymisingSuffix);
    QString token;
    {
        // The scope closes this connection before the copy is made.
        ArchiveConnection archive;
        if (!archive.open(archiveFile))
            return Result::failure(failed(archiveFile));
        token = archive.setting(QLatin1String(ArchiveConnection::TokenKey));
    }
    // Each step runs only when the one before succeeded. Verification against the token comes
    // before sync and rename, so a copy that fails the check never replaces the archive.
    const bool done = copyInto(archiveFile, scratch) &&
                      scrubCopy(scratch, memberNumber, addresses, texts).ok &&
                      PrivateFiles::restrict(scratch) && ArchiveWriter::verify(scratch, token).ok &&
                      DurableFile::sync(scratch) && DurableFile::replace(scratch, archiveFile);
    if (!done) {
        DurableFile::removeWithSideFiles(scratch);
        return Result::failure(failed(archiveFile));
    }
    return Result::success();
}
