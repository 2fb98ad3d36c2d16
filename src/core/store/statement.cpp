/*
 * Wraps one prepared SQLite statement and owns it. The destructor, a move-assignment or a new
 * prepare finalizes what it held, and a moved-from object holds none. Callers prepare, bind by
 * 1-based position, step through rows and read columns by 0-based index. Failures are kept as a
 * Dutch message and not thrown, so each call reports through its bool and error(). reset rewinds
 * and clears both the bindings and the message, while run steps to the end and rewinds but keeps
 * both.
 */
#include "core/store/statement.h"

#include <QDate>
#include <sqlite3.h>

#include "core/store/store_message.h"

namespace {
// Passes the statement's own SQL text along, so the message can name the table a missing column
// belongs to.
QString failureOf(sqlite3* db, int code, sqlite3_stmt* statement)
{
    const char* sql = statement ? sqlite3_sql(statement) : nullptr;
    return StoreMessage::fromConnection(db, code, sql ? QString::fromUtf8(sql) : QString());
}
} // namespace

Statement::Statement(sqlite3* db, const QString& sql)
{
    prepare(db, sql);
}

Statement::~Statement()
{
    finalize();
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_error(std::move(other.m_error))
{
    // Nulled so the moved-from destructor does not finalize the statement the new owner now holds.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        finalize();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_error = std::move(other.m_error);
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::finalize()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

bool Statement::prepare(sqlite3* db, const QString& sql)
{
    // Finalizing first lets one object be prepared again without leaking the statement it held.
    finalize();
    m_db = db;
    m_error.clear();
    if (!db) {
        m_error = QStringLiteral("Geen verbinding met de database.");
        return false;
    }
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        m_error = StoreMessage::fromConnection(db, rc, sql);
        // A failed prepare leaves no statement, so later binds and steps return false at once.
        finalize();
        return false;
    }
    return true;
}

void Statement::reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    // Clearing the bindings sets every parameter back to NULL, so a value bound for the previous
    // run cannot carry into the next.
    sqlite3_clear_bindings(m_stmt);
    m_error.clear();
}

bool Statement::bind(int position, const QVariant& value)
{
    if (!m_stmt)
        return false;
    int rc = SQLITE_OK;
    // An invalid QVariant and a null one of any type both bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QDate:
            // Dates are stored as ISO yyyy-MM-dd text; SQLITE_TRANSIENT makes SQLite copy the
            // bytes, so the temporary array may die at the end of the statement.
            rc = sqlite3_bind_text(m_stmt, position,
                                   value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) {
        m_error = failureOf(m_db, rc, m_stmt);
        return false;
    }
    return true;
}

bool Statement::bindAll(const QVariantList& values, int firstPosition)
{
    for (int i = 0; i < values.size(); ++i)
        if (!bind(firstPosition + i, values[i]))
            return false;
    return true;
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    // A row is ready to read. SQLITE_DONE ends the loop without an error, and any other code
    // records one.
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = failureOf(m_db, rc, m_stmt);
    return false;
}

bool Statement::run()
{
    while (step()) {
    }
    const bool good = ok();
    // sqlite3_reset alone rewinds for a rerun but keeps the bindings and the recorded error, so
    // error() still tells what went wrong.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    return good;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QVariant Statement::column(int index) const
{
    // Maps SQLite's storage class for this column in the current row to a QVariant: integers as
    // qlonglong, NULL as an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT:
        // The text pointer is taken before its byte count, the order SQLite's API asks for, so the
        // count matches the converted text.
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index)),
                              sqlite3_column_bytes(m_stmt, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, index)),
                                   sqlite3_column_bytes(m_stmt, index)));
    default:
        return QVariant();
    }
}

double Statement::columnDouble(int index) const
{
    return sqlite3_column_double(m_stmt, index);
}

qint64 Statement::columnInt64(int index) const
{
    return sqlite3_column_int64(m_stmt, index);
}

bool Statement::columnIsNull(int index) const
{
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}
