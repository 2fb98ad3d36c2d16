/*
 * Makes the archive of a closed year as a private copy of the books and checks it before the close
 * may go on. write refuses when the year's archive or an unfinished copy already exists. Otherwise
 * it copies the books with VACUUM INTO and marks the copy with the year, the closing date and this
 * close's token. It then verifies integrity, token and ledger balance, compares journal line
 * counts with the books, and syncs both file and folder; any failure discards the copy. markBooks
 * writes the same token into the books, and publish renames the copy to its year. step reports
 * named stages to an optional hook.
 */
#include "core/archive/archive_writer.h"

#include <QFileInfo>
#include <QUuid>
#include <sqlite3.h>

#include "core/archive/archive_balances.h"
#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/backup/durable_file.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

QString notClosed(int year, const QString& why)
{
    return QStringLiteral("Het archief van %1 kan niet worden gemaakt: %2 Het jaar is niet "
                          "afgesloten; er is niets veranderd.")
        .arg(year)
        .arg(why);
}

QString sqliteWhy(int code)
{
    // Only the primary result code counts. An extended code such as SQLITE_IOERR_WRITE keeps its
    // primary code in the low byte, so masking with 0xff maps it to one of the three messages.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("de schijf is vol.");
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("in de archiefmap mag niet worden geschreven.");
    default:
        return QStringLiteral("het schrijven is mislukt.");
    }
}

QString integrityOf(sqlite3* handle)
{
    Statement check(handle, QStringLiteral("PRAGMA integrity_check"));
    // For a sound file the first row is 'ok'. When no row comes back, the statement's error text
    // is returned instead, and verify treats that as damage too.
    return check.step() ? check.column(0).toString() : check.error();
}

qint64 journalLines(sqlite3* handle)
{
    Statement count(handle, QStringLiteral("SELECT COUNT(*) FROM journaal"));
    // -1 marks an unreadable journal, so sameAsBooks never mistakes it for an empty one.
    return count.step() ? count.columnInt64(0) : -1;
}

} // namespace

// The token joins the year to a fresh UUID, such as '2025/<uuid>', so two closes of the same year
// never share a key.
ArchiveWriter::ArchiveWriter(Database& live, int year, const QDate& closingDate)
    : m_live(live), m_year(year), m_closingDate(closingDate),
      m_token(
          QStringLiteral("%1/%2").arg(year).arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
}

QString ArchiveWriter::finalFile() const
{
    return ArchiveFolder::fileOf(m_live.fileName(), m_year);
}

QString ArchiveWriter::buildingFile() const
{
    return ArchiveFolder::buildingFileOf(m_live.fileName(), m_year);
}

void ArchiveWriter::step(const char* name) const
{
    // Without a hook the stages pass silently.
    if (m_hook)
        m_hook(name);
}

Result ArchiveWriter::write()
{
    // Both refusals come before anything is written, so they leave the folder as it was.
    if (QFileInfo::exists(finalFile()))
        return Result::failure(
            QStringLiteral("Het jaar %1 is al afgesloten: het archief %1.abs bestaat al. Een "
                           "tweede afsluiting van %1 wordt geweigerd, zodat het archief van %1 "
                           "blijft zoals het is.")
                .arg(m_year));
    // Left by a close whose archive could not be renamed: the year's only copy, finished at
    // the next start. Never thrown away here.
    if (QFileInfo::exists(buildingFile()))
        return Result::failure(notClosed(
            m_year, QStringLiteral("er staat nog een onvoltooid archief van %1. Start het "
                                   "programma opnieuw; dat maakt het af of ruimt het op.")
                        .arg(m_year)));
    step("archief-begonnen");
    Result written = copyBooks();
    if (written) {
        step("archief-gekopieerd");
        written = markArchive();
    }
    if (written) {
        step("archief-gemarkeerd");
        // verify's messages lack the not-closed wording, so they are wrapped here; copyBooks and
        // markArchive wrap their own.
        written = verify(buildingFile(), m_token);
        if (!written)
            written = Result::failure(notClosed(m_year, written.error));
    }
    if (written)
        written = sameAsBooks();
    if (written) {
        step("archief-gecontroleerd");
        // Syncing the folder as well as the file puts the new directory entry on the disk, not
        // only the contents.
        if (!DurableFile::sync(buildingFile()) ||
            !DurableFile::sync(ArchiveFolder::of(m_live.fileName())))
            written = Result::failure(notClosed(m_year, sqliteWhy(SQLITE_IOERR)));
    }
    if (!written) {
        // Every failure after the two refusals removes the building copy and its side files.
        discard();
        return written;
    }
    step("archief-op-schijf");
    return written;
}

Result ArchiveWriter::copyBooks()
{
    const QString building = buildingFile();
    if (!ArchiveFolder::make(m_live.fileName()))
        return Result::failure(
            notClosed(m_year, QStringLiteral("de map %1 kan niet worden aangemaakt.")
                                  .arg(ArchiveFolder::of(m_live.fileName()))));
    // A journal without its file belongs to nothing; beside the new copy it would be replayed.
    for (const char* side : {"-journal", "-wal", "-shm"})
        QFile::remove(building + QLatin1String(side));
    // VACUUM INTO fills an empty file; made here, it and its journal are private from the
    // start. VACUUM rather than a page copy: free pages of the books never reach an archive.
    if (!PrivateFiles::createEmpty(building))
        return Result::failure(notClosed(m_year, sqliteWhy(SQLITE_CANTOPEN)));
    // %Q quotes the path as an SQL string literal and doubles any single quote in it.
    char* sql = sqlite3_mprintf("VACUUM INTO %Q", QFile::encodeName(building).constData());
    int rc = sqlite3_exec(m_live.handle(), sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    // On failure the handle's extended code replaces the primary one; sqliteWhy masks it back to
    // its low byte.
    if (rc != SQLITE_OK)
        rc = sqlite3_extended_errcode(m_live.handle());
    // When VACUUM succeeds but restrict fails, rc is still SQLITE_OK, so sqliteWhy(0) gives the
    // generic message that writing failed.
    if (rc != SQLITE_OK || !PrivateFiles::restrict(building))
        return Result::failure(notClosed(m_year, sqliteWhy(rc)));
    return Result::success();
}

// The archive is read with mode=ro, which cannot read a WAL file without its -shm: the copy
// gets a plain rollback journal, and it carries its year, closing date and this close's key.
Result ArchiveWriter::markArchive()
{
    sqlite3* handle = nullptr;
    // The copy is opened read-write without SQLITE_OPEN_CREATE, so a copy that has vanished fails
    // instead of being recreated empty.
    int rc = sqlite3_open_v2(QFile::encodeName(buildingFile()).constData(), &handle,
                             SQLITE_OPEN_READWRITE, nullptr);
    // secure_delete overwrites freed content, and synchronous FULL makes the marking's commit
    // reach the disk before this returns.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle,
                          "PRAGMA journal_mode = DELETE; PRAGMA secure_delete = ON; "
                          "PRAGMA synchronous = FULL",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement set(handle, QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                             "waarde) VALUES (?, ?), (?, ?), (?, ?)"));
        set.bindAll({QLatin1String(ArchiveConnection::YearKey), QString::number(m_year),
                     QLatin1String(ArchiveConnection::ClosingDateKey),
                     m_closingDate.toString(Qt::ISODate),
                     QLatin1String(ArchiveConnection::TokenKey), m_token});
        if (!set.run())
            rc = SQLITE_ERROR;
    }
    // A failed open can still leave a handle, which supplies the extended code; sqlite3_close
    // below accepts a null handle.
    if (rc != SQLITE_OK && handle)
        rc = sqlite3_extended_errcode(handle);
    sqlite3_close(handle);
    if (rc != SQLITE_OK)
        return Result::failure(notClosed(m_year, sqliteWhy(rc)));
    return Result::success();
}

Result ArchiveWriter::verify(const QString& file, const QString& token)
{
    ArchiveConnection archive;
    if (const Result opened = archive.open(file); !opened)
        return opened;
    const QString integrity = integrityOf(archive.handle());
    if (integrity != QLatin1String("ok"))
        return Result::failure(QStringLiteral("het archief is beschadigd (%1).").arg(integrity));
    // A copy from another close, or one never marked, fails here even when it is sound.
    if (archive.setting(QLatin1String(ArchiveConnection::TokenKey)) != token)
        return Result::failure(QStringLiteral("het archief hoort niet bij deze afsluiting."));
    QMap<int, ArchivedAccount> accounts;
    if (const Result read = ArchiveBalances::readChart(archive.handle(), &accounts); !read)
        return read;
    Money debit;
    Money credit;
    ArchiveBalances::ledgerLine(accounts, &debit, &credit);
    // The posting balances must agree to the cent; the message shows debit minus credit.
    if (debit != credit)
        return Result::failure(QStringLiteral("het grootboek is niet in evenwicht (verschil %1). "
                                              "Zoek het verschil eerst op.")
                                   .arg((debit - credit).currency()));
    return Result::success();
}

// A copy that verifies but misses lines would still lose them at the close.
Result ArchiveWriter::sameAsBooks()
{
    ArchiveConnection archive;
    if (const Result opened = archive.open(buildingFile()); !opened)
        return Result::failure(notClosed(m_year, opened.error));
    const qint64 archived = journalLines(archive.handle());
    // Only counts are compared, so equal counts with different lines pass.
    if (archived < 0 || archived != journalLines(m_live.handle()))
        return Result::failure(
            notClosed(m_year, QStringLiteral("het archief bevat niet het hele journaal.")));
    return Result::success();
}

Result ArchiveWriter::markBooks()
{
    Statement set(m_live.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                                  "waarde) VALUES (?, ?)"));
    // This is the same token as in the archive. Its presence in the books is what ArchiveLeftovers
    // takes as a committed close.
    set.bindAll({QLatin1String(BooksKey), m_token});
    if (!set.run())
        return Result::failure(notClosed(m_year, set.error()));
    return Result::success();
}

Result ArchiveWriter::publish()
{
    // On failure the building copy stays where it is, for the next start to finish; publish never
    // discards it.
    if (!DurableFile::replace(buildingFile(), finalFile()))
        return Result::failure(
            QStringLiteral("Het jaar %1 is afgesloten, maar het archief kon nog niet zijn naam "
                           "%1.abs krijgen. Bij de volgende start wordt dat afgemaakt.")
                .arg(m_year));
    step("archief-hernoemd");
    return Result::success();
}

void ArchiveWriter::discard()
{
    DurableFile::removeWithSideFiles(buildingFile());
}
