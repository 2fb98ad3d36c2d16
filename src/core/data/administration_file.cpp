/*
 * Creates new administration files and checks existing ones before they are opened. create builds
 * every schema table and the full chart of accounts under a temporary name in one transaction,
 * then renames the result into place. check opens the file read-only. When mapQuickCheck has
 * stored an exit code and a quick check is asked for, check maps the file and arms a
 * ReadErrorExit. checkOpen then reads the table list, optionally runs quick_check, then looks for
 * missing tables and missing accounts; the first problem found comes back as a Dutch message.
 * schemaVersion reads user_version on its own.
 */
#include "core/data/administration_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

#include <optional>

#include "core/data/chart_of_accounts.h"
#include "core/data/read_error_exit.h"
#include "core/data/schema.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/table_sql.h"

namespace AdministrationFile {

namespace {
// The exit code of a process whose quick_check maps the file; unset: read page by page.
std::optional<int> mappedExitCode;
} // namespace

void mapQuickCheck(int exitCode)
{
    // The code is kept in file-level state and read by each later check call.
    mappedExitCode = exitCode;
}

Result create(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!PrivateFiles::makeDirectory(info.absolutePath()))
        return Result::failure(
            QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(info.absolutePath()));
    // Build under a temporary name and rename, so a crash halfway never leaves a file that
    // looks like an administration but lacks tables or accounts.
    const QString building = fileName + QStringLiteral(".nieuw");
    // Clears what a failed earlier attempt may have left, so create starts from an empty file.
    QFile::remove(building);
    {
        Database db(QStringLiteral("nieuw"));
        db.setFileName(building);
        Result built = db.create();
        if (built)
            built = db.connect();
        if (built)
            built = db.begin();
        if (!built)
            return built;
        for (const TableSchema& schema : Schema::all()) {
            built = db.exec(TableSql::createStatements(schema, schema.name));
            if (!built)
                break;
        }
        if (built) {
            Statement insert(db.handle(),
                             QStringLiteral("INSERT INTO rekeningen (Nummer, Naam, saldo, "
                                            "Altijdtonen) VALUES (?, ?, 0.0, 0)"));
            bool inserted = true;
            for (int account : ChartOfAccounts::allAccounts()) {
                insert.reset();
                // Nummer is bound as a double; accountsMissing reads it back with qRound, so 1100
                // comes back as 1100.
                insert.bind(1, double(account));
                insert.bind(2, ChartOfAccounts::defaultName(account));
                // Once one insert fails, the short-circuit skips the remaining inserts.
                inserted = inserted && insert.run();
            }
            if (!inserted)
                built = Result::failure(insert.error());
        }
        if (built)
            built = db.commit();
        else
            db.rollback();
        // The connection is closed before the file is removed or renamed.
        db.disconnect();
        if (!built) {
            QFile::remove(building);
            return Result::failure(
                QStringLiteral("De administratie %1 kan niet worden aangemaakt: %2")
                    .arg(fileName, built.error));
        }
    }
    // QFile::rename does not overwrite an existing file, so an existing fileName makes this fail
    // and the temporary file is removed.
    if (!QFile::rename(building, fileName)) {
        QFile::remove(building);
        return Result::failure(
            QStringLiteral("De administratie %1 kan niet worden aangemaakt.").arg(fileName));
    }
    return Result::success();
}

namespace {

QString damaged(const QString& fileName, const QString& detail)
{
    return QStringLiteral("Het bestand %1 is beschadigd en wordt niet geopend; het is niet "
                          "gewijzigd. Zet de laatste goede backup terug. (%2)")
        .arg(fileName, detail);
}

QString sqliteMessage(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// The reason a first read failed, in words for the treasurer.
QString unreadable(const QString& fileName, sqlite3* handle)
{
    // The mask reduces extended result codes to their primary code; SQLITE_CORRUPT_VTAB (267), for
    // example, becomes SQLITE_CORRUPT (11).
    switch (sqlite3_errcode(handle) & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("Het bestand %1 is geen database van dit programma.").arg(fileName);
    case SQLITE_CORRUPT:
        return damaged(fileName, sqliteMessage(handle));
    default:
        return QStringLiteral("Het bestand %1 kan niet worden gelezen: %2")
            .arg(fileName, sqliteMessage(handle));
    }
}

QString tablesMissing(const QString& fileName, const QStringList& present)
{
    QStringList missing;
    for (const QString& name : Schema::tableNames())
        if (!present.contains(name))
            missing << name;
    // An empty string means nothing is missing, and callers test isEmpty for success.
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Het bestand %1 is geen volledige administratie: de tabel(len) %2 "
                          "ontbreken.")
        .arg(fileName, missing.join(QStringLiteral(", ")));
}

// Every routine that sums a group finds its accounts by number; one that is missing would
// make the nearest-key search land on the next account and count that one twice.
QString accountsMissing(const QString& fileName, sqlite3* handle)
{
    Statement st(handle, QStringLiteral("SELECT Nummer FROM rekeningen"));
    QSet<int> present;
    while (st.step())
        present.insert(qRound(st.columnDouble(0)));
    // ok() is false when stepping ended on an error rather than at the last row.
    if (!st.ok())
        return unreadable(fileName, handle);
    QStringList missing;
    for (int account : ChartOfAccounts::allAccounts())
        if (!present.contains(account))
            missing << QString::number(account);
    if (missing.isEmpty())
        return {};
    return (missing.size() == 1
                ? QStringLiteral("In het bestand %1 ontbreekt rekening %2 van het "
                                 "rekeningschema; de administratie wordt niet geopend. ")
                : QStringLiteral("In het bestand %1 ontbreken de rekeningen %2 van het "
                                 "rekeningschema; de administratie wordt niet geopend. "))
               .arg(fileName, missing.join(QStringLiteral(", "))) +
           QStringLiteral("Zet de laatste goede backup terug.");
}

QString quickCheckFailure(const QString& fileName, sqlite3* handle)
{
    // With the argument 1, quick_check stops at the first problem and returns the single row "ok"
    // when it finds none.
    Statement st(handle, QStringLiteral("PRAGMA quick_check(1)"));
    if (!st.isValid())
        return unreadable(fileName, handle);
    const QString verdict = st.step() ? st.column(0).toString() : QString();
    if (!st.ok())
        return unreadable(fileName, handle);
    return verdict == QLatin1String("ok")
               ? QString()
               : damaged(fileName, verdict.simplified().remove(QStringLiteral("*** ")));
}

// The checks run in order and the first non-empty message is returned; an empty result means the
// file may be opened.
QString checkOpen(const QString& fileName, sqlite3* handle, bool quickCheck)
{
    QStringList present;
    {
        Statement st(handle, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (st.step())
            present << st.column(0).toString();
        // isValid is tested after the loop because a statement that failed to prepare yields no
        // rows.
        if (!st.isValid() || !st.ok())
            return unreadable(fileName, handle);
    }
    if (quickCheck)
        if (QString failure = quickCheckFailure(fileName, handle); !failure.isEmpty())
            return failure;
    if (QString missing = tablesMissing(fileName, present); !missing.isEmpty())
        return missing;
    return accountsMissing(fileName, handle);
}

} // namespace

int schemaVersion(const QString& fileName)
{
    sqlite3* handle = nullptr;
    int version = 0;
    if (Database::openReadOnly(fileName, &handle) == SQLITE_OK) {
        Statement st(handle, QStringLiteral("PRAGMA user_version"));
        if (st.step())
            version = st.column(0).toInt();
    }
    // The handle is closed whether or not the open succeeded; sqlite3_close accepts a null handle.
    sqlite3_close(handle);
    return version;
}

Result check(const QString& fileName, bool quickCheck)
{
    sqlite3* handle = nullptr;
    // Read-only and without side files, so a foreign or damaged file is never touched, not
    // even its header.
    if (Database::openReadOnly(fileName, &handle) != SQLITE_OK) {
        // The message is read before the close because sqlite3_errmsg takes its text from the
        // handle.
        const QString message = QStringLiteral("Het bestand %1 kan niet worden geopend: %2")
                                    .arg(fileName, sqliteMessage(handle));
        sqlite3_close(handle);
        return Result::failure(message);
    }
    // Every read through the handle, the quick_check's and the ones after it, may meet a
    // mapped page; the handler stays until the handle is closed.
    std::optional<ReadErrorExit> readErrorExit;
    if (quickCheck && mappedExitCode) {
        const QByteArray mapped =
            "PRAGMA mmap_size = " + QByteArray::number(QFileInfo(fileName).size());
        sqlite3_exec(handle, mapped.constData(), nullptr, nullptr, nullptr);
        readErrorExit.emplace(
            QStringLiteral("Het bestand %1 kan niet worden gelezen: de schijf gaf een leesfout "
                           "of het bestand werd tijdens de controle ingekort.")
                .arg(fileName),
            *mappedExitCode);
    }
    const QString message = checkOpen(fileName, handle, quickCheck);
    sqlite3_close(handle);
    // checkOpen's empty text means every check passed.
    return message.isEmpty() ? Result::success() : Result::failure(message);
}

} // namespace AdministrationFile
