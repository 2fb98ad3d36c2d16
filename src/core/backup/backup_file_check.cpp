/*
 * Decides whether a backup file may be restored and gives the refusal message when it may not.
 * check opens the file read-only and runs integrity_check. Only when that passes does it compare
 * the file's tables and columns with Schema::all(). The first failure found becomes the message,
 * and an empty string means the file passes.
 */
#include "core/backup/backup_file_check.h"

#include <QSet>
#include <sqlite3.h>

#include "core/data/schema.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

// Every message names the file and says the administration was not changed.
QString refused(const QString& fileName, const QString& reason)
{
    return QStringLiteral("De backup %1 kan niet worden teruggezet: %2 De administratie is niet "
                          "gewijzigd.")
        .arg(fileName, reason);
}

QString damaged(const QString& fileName)
{
    return refused(fileName, QStringLiteral("het bestand is beschadigd of geen backup van dit "
                                            "programma."));
}

QString integrityFailure(const QString& fileName, sqlite3* handle)
{
    // The check is limited to one problem: a first row other than "ok", or a statement that cannot
    // run, marks the file as damaged.
    Statement st(handle, QStringLiteral("PRAGMA integrity_check(1)"));
    const QString verdict = st.isValid() && st.step() ? st.column(0).toString() : QString();
    return st.ok() && verdict == QLatin1String("ok") ? QString() : damaged(fileName);
}

QSet<QString> columnsOf(sqlite3* handle, const QString& table, bool* readable)
{
    QSet<QString> columns;
    Statement st(handle, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    st.bind(1, table);
    while (st.step())
        columns.insert(st.column(0).toString().toLower());
    *readable = st.isValid() && st.ok();
    return columns;
}

QString structureFailure(const QString& fileName, sqlite3* handle)
{
    QStringList missingTables;
    QStringList missingFields;
    for (const TableSchema& schema : Schema::all()) {
        bool readable = false;
        const QSet<QString> columns = columnsOf(handle, schema.name, &readable);
        // A failed query means the file cannot be read as this program's database, and this is
        // reported as damage rather than as missing tables.
        if (!readable)
            return damaged(fileName);
        if (columns.isEmpty()) {
            missingTables << schema.name;
            continue;
        }
        // Only stored fields must be present, and fields of a missing table are not listed
        // separately.
        for (const FieldDef& field : schema.fields)
            if (field.isStored() && !columns.contains(field.name.toLower()))
                missingFields << schema.name + QLatin1Char('.') + field.name;
    }
    // Missing tables are reported before missing fields, and only one of the two lists reaches the
    // message.
    if (!missingTables.isEmpty())
        return refused(fileName, QStringLiteral("de tabel(len) %1 ontbreken.")
                                     .arg(missingTables.join(QStringLiteral(", "))));
    if (!missingFields.isEmpty())
        return refused(fileName, QStringLiteral("de velden %1 ontbreken.")
                                     .arg(missingFields.join(QStringLiteral(", "))));
    return {};
}

} // namespace

namespace BackupFileCheck {

QString check(const QString& fileName)
{
    sqlite3* handle = nullptr;
    // The handle is closed on failure too, since a failed open can still leave one allocated.
    if (Database::openReadOnly(fileName, &handle) != SQLITE_OK) {
        sqlite3_close(handle);
        return refused(fileName, QStringLiteral("het bestand kan niet worden geopend."));
    }
    QString failure = integrityFailure(fileName, handle);
    if (failure.isEmpty())
        failure = structureFailure(fileName, handle);
    sqlite3_close(handle);
    return failure;
}

} // namespace BackupFileCheck
