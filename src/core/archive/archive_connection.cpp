/*
 * Opens one archive file read-only through SQLite and checks that it holds every table the schema
 * names before its handle is used. open closes any earlier connection first, so one object can be
 * reused. Every failure path closes again, so the handle is null after a refusal. setting reads
 * one value from the archive's instellingen table and returns empty when the connection is closed
 * or the key is absent.
 */
#include "core/archive/archive_connection.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include "core/data/schema.h"
#include "core/store/statement.h"

ArchiveConnection::~ArchiveConnection()
{
    close();
}

void ArchiveConnection::close()
{
    if (m_handle)
        sqlite3_close(m_handle);
    m_handle = nullptr;
}

Result ArchiveConnection::open(const QString& archiveFile)
{
    close();
    m_fileName = archiveFile;
    const QString shown = QFileInfo(archiveFile).fileName();
    if (!QFileInfo(archiveFile).isFile())
        return Result::failure(QStringLiteral("Het archief %1 bestaat niet.").arg(shown));
    // The path is percent-encoded except for '/', so a space, '?' or '#' in a folder name cannot
    // be read as URI syntax.
    const QByteArray uri =
        "file:" + QUrl::toPercentEncoding(QFileInfo(archiveFile).absoluteFilePath(), "/") +
        "?mode=ro";
    if (sqlite3_open_v2(uri.constData(), &m_handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails; close releases it.
        close();
        return Result::failure(
            QStringLiteral("Het archief %1 kan niet worden geopend.").arg(shown));
    }
    // When another connection holds a lock, SQLite waits up to five seconds instead of failing at
    // once.
    sqlite3_busy_timeout(m_handle, 5000);
    QStringList present;
    Statement tables(m_handle,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (tables.step())
        present << tables.column(0).toString();
    if (!tables.ok()) {
        close();
        return Result::failure(
            QStringLiteral("Het archief %1 is geen administratie of is beschadigd.").arg(shown));
    }
    // The first table missing in Schema order fails the open and is named in the message.
    for (const QString& table : Schema::tableNames()) {
        if (!present.contains(table)) {
            close();
            return Result::failure(
                QStringLiteral("Het archief %1 is onvolledig: de tabel %2 ontbreekt.")
                    .arg(shown, table));
        }
    }
    return Result::success();
}

QString ArchiveConnection::setting(const QString& key) const
{
    if (!m_handle)
        return {};
    Statement st(m_handle, QStringLiteral("SELECT waarde FROM instellingen WHERE sleutel = ?"));
    st.bindAll({key});
    return st.step() ? st.column(0).toString() : QString();
}
