#include "core/store/database.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/sql_functions.h"
#include "core/store/store_message.h"

Database::Database(const QString& logicalName, QObject* parent)
    : QObject(parent), m_logicalName(logicalName)
{
}

Database::~Database()
{
    disconnect();
}

void Database::setFileName(const QString& fileName)
{
    if (fileName == m_fileName)
        return;
    disconnect();
    m_fileName = fileName;
}

bool Database::exists() const
{
    return !m_fileName.isEmpty() && QFileInfo(m_fileName).isFile();
}

namespace {

QString savepointName(int level)
{
    return QStringLiteral("s%1").arg(level);
}

QString noConnection()
{
    return QStringLiteral("Geen verbinding met de database.");
}

} // namespace

Result Database::create()
{
    if (exists())
        return Result::failure(
            QStringLiteral("Het databasebestand %1 bestaat al.").arg(m_fileName));
    // SQLite would make the file with the umask's rights; made here first it is private
    // whatever the umask, and SQLite gives -wal, -shm and -journal the file's rights.
    const QByteArray native = QFile::encodeName(m_fileName);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(native.constData());
        }
        return Result::failure(
            QStringLiteral("Het databasebestand %1 kan niet worden aangemaakt: %2")
                .arg(m_fileName, reason));
    }
    ::close(fd);
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(native.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    int failed = rc;
    // An empty SQLite file is zero bytes until something is written; a schema version bump
    // makes it a real database file at once.
    if (failed == SQLITE_OK)
        failed = sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    Result result;
    if (failed != SQLITE_OK)
        result = Result::failure(
            QStringLiteral("Het databasebestand %1 kan niet worden aangemaakt. %2")
                .arg(m_fileName,
                     StoreMessage::fromConnection(handle, failed, QString(), m_fileName)));
    sqlite3_close(handle);
    if (failed != SQLITE_OK)
        ::unlink(native.constData());
    return result;
}

int Database::openReadOnly(const QString& fileName, sqlite3** handle)
{
    const bool journalled = QFileInfo::exists(fileName + QStringLiteral("-wal")) ||
                            QFileInfo::exists(fileName + QStringLiteral("-journal"));
    if (journalled)
        return sqlite3_open_v2(QFile::encodeName(fileName).constData(), handle,
                               SQLITE_OPEN_READONLY, nullptr);
    const QByteArray uri =
        "file:" + QUrl::toPercentEncoding(QFileInfo(fileName).absoluteFilePath(), "/") +
        "?immutable=1";
    return sqlite3_open_v2(uri.constData(), handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
}

Result Database::connect()
{
    if (m_handle)
        return Result::success();
    if (!exists())
        return Result::failure(
            QStringLiteral("Het databasebestand %1 bestaat niet.").arg(m_fileName));
    const int rc = m_readOnly ? openReadOnly(m_fileName, &m_handle)
                              : sqlite3_open_v2(QFile::encodeName(m_fileName).constData(),
                                                &m_handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const Result result =
            Result::failure(StoreMessage::fromConnection(m_handle, rc, QString(), m_fileName));
        sqlite3_close(m_handle);
        m_handle = nullptr;
        return result;
    }
    sqlite3_busy_timeout(m_handle, 5000);
    sqlite3_extended_result_codes(m_handle, 1);
    registerSqlFunctions(m_handle);
    // Deleted rows (an anonymised member, a removed mail) are overwritten with zeros instead
    // of lingering in free pages; never left to how SQLite happened to be built.
    sqlite3_exec(m_handle, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
    return Result::success();
}

void Database::disconnect()
{
    if (!m_handle)
        return;
    emit aboutToDisconnect();
    if (sqliteInTransaction())
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    m_levels.clear();
    sqlite3_close_v2(m_handle);
    m_handle = nullptr;
}

Result Database::exec(const QString& sql)
{
    if (!m_handle)
        return Result::failure(noConnection());
    char* message = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text =
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_handle));
        sqlite3_free(message);
        return Result::failure(StoreMessage::describe(rc, text, sql, m_fileName));
    }
    return Result::success();
}

Result Database::begin()
{
    if (!m_handle)
        return Result::failure(noConnection());
    dropLevelsEndedBySqlite();
    const int level = int(m_levels.size()) + 1;
    const Result result = exec(level == 1 ? QStringLiteral("BEGIN IMMEDIATE")
                                          : QStringLiteral("SAVEPOINT ") + savepointName(level));
    if (result)
        m_levels.append(++m_lastLevel);
    return result;
}

Result Database::commit()
{
    if (!m_handle)
        return Result::failure(noConnection());
    if (dropLevelsEndedBySqlite())
        return Result::failure(endedBySqliteMessage());
    if (m_levels.isEmpty())
        return Result::failure(QStringLiteral("Er is geen transactie open om vast te leggen."));
    const int level = int(m_levels.size());
    const Result result = exec(level == 1 ? QStringLiteral("COMMIT")
                                          : QStringLiteral("RELEASE ") + savepointName(level));
    if (result) {
        m_levels.removeLast();
        if (level == 1)
            emit committed();
        return result;
    }
    // A failed COMMIT may leave the transaction open (a deferred constraint) or SQLite may
    // have ended it; either way this level's work is undone and the level closed.
    undoInnermost();
    return result;
}

Result Database::rollback()
{
    if (!m_handle)
        return Result::failure(noConnection());
    if (dropLevelsEndedBySqlite())
        return Result::failure(endedBySqliteMessage());
    if (m_levels.isEmpty())
        return Result::failure(QStringLiteral("Er is geen transactie open om terug te draaien."));
    return undoInnermost();
}

QString Database::endedBySqliteMessage()
{
    return QStringLiteral("De database heeft de transactie afgebroken; alle wijzigingen daarin "
                          "zijn teruggedraaid.");
}

int Database::transactionDepth() const
{
    return sqliteInTransaction() ? int(m_levels.size()) : 0;
}

quint64 Database::innermostLevel() const
{
    return transactionDepth() > 0 ? m_levels.last() : 0;
}

bool Database::isLevelOpen(quint64 level) const
{
    return level != 0 && sqliteInTransaction() && m_levels.contains(level);
}

bool Database::sqliteInTransaction() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

bool Database::dropLevelsEndedBySqlite()
{
    if (m_levels.isEmpty() || sqliteInTransaction())
        return false;
    m_levels.clear();
    emit rolledBack();
    return true;
}

Result Database::undoInnermost()
{
    if (dropLevelsEndedBySqlite())
        return Result::failure(endedBySqliteMessage());
    const int level = int(m_levels.size());
    Result result;
    if (level == 1) {
        result = exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO keeps the savepoint itself open; RELEASE closes it, now empty.
        result = exec(QStringLiteral("ROLLBACK TO ") + savepointName(level));
        if (result)
            result = exec(QStringLiteral("RELEASE ") + savepointName(level));
    }
    if (result) {
        m_levels.removeLast();
    } else {
        // This level alone cannot be undone: undo everything so no level is left that SQLite
        // no longer has.
        if (sqliteInTransaction())
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        m_levels.clear();
    }
    emit rolledBack();
    return result;
}

QString Database::lastError() const
{
    return m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString();
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_database.cpp"
