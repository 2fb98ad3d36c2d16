/*
 * Keeps a cursor over one SQLite table: the row ids that pass the filter, in the order of the
 * chosen index, plus the numeric sort keys when that order is by a Float field. open reads no
 * list. ensureRows reads it on first need, and until then last() and rows appended from outside
 * keep their place in m_unloadedRowId. Values are fetched per row id and cached, and edits go into
 * a buffer that post writes through prepared UPDATE or INSERT statements. Views hear of changes
 * through signals, held back during a transaction, and a per-database list of tables lets one
 * table tell those whose lookup fields read from it.
 */
#include "core/store/table.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <utility>

#include "core/amount_format.h"
#include "core/store/database.h"
#include "core/store/filter_compiler.h"
#include "core/store/row_order.h"
#include "core/store/sql_functions.h"
#include "core/store/table_sql.h"

using TableSql::quoted;

namespace {
// Once the row cache holds more than this many rows, valueAt empties it before storing the next
// one, so scrolling a long grid keeps memory bounded.
constexpr int kRowCacheLimit = 2048;

// The tables of each database, so a table can tell those whose lookup fields read from it.
QHash<const Database*, QList<Table*>>& tablesByDatabase()
{
    // One map for the whole process, keyed by the Database object; the constructor adds each table
    // and the destructor takes it out again.
    static QHash<const Database*, QList<Table*>> tables;
    return tables;
}
} // namespace

Table::Table(Database* database, TableSchema schema, QObject* parent)
    : QObject(parent), m_db(database), m_schema(std::move(schema))
{
    tablesByDatabase()[m_db].append(this);
    // Closing on aboutToDisconnect finalizes this table's prepared statements while the connection
    // they belong to still exists.
    connect(m_db, &Database::aboutToDisconnect, this, &Table::close);
    // Notifications held back during a transaction are delivered once it commits.
    connect(m_db, &Database::committed, this, &Table::tellViews);
    // A rollback may have undone rows that the list or the edit buffer still shows, so the buffer
    // is dropped and the list reread, with a reset for the views.
    connect(m_db, &Database::rolledBack, this, [this] {
        if (!isActive())
            return;
        m_buffer.clear();
        m_state = State::Browse;
        reloadRows();
        emit stateChanged();
    });
}

Table::~Table()
{
    QList<Table*>& tables = tablesByDatabase()[m_db];
    tables.removeOne(this);
    // The entry goes with its last table, so the map keeps no key for a database without tables.
    if (tables.isEmpty())
        tablesByDatabase().remove(m_db);
}

// Records the message for error() and returns false, so callers can return fail(...) directly. The
// signal is skipped while m_holdErrorSignal is set, which lets a caller report the failure once in
// its own words.
bool Table::fail(const QString& message)
{
    m_error = message;
    if (!m_holdErrorSignal)
        emit errorOccurred(message);
    return false;
}

bool Table::requireActive()
{
    if (isActive())
        return true;
    return fail(QStringLiteral("Tabel %1 is niet geopend.").arg(m_schema.name));
}

// ---- structure --------------------------------------------------------------------------

bool Table::exists() const
{
    if (!m_db->isConnected())
        return false;
    // The name is looked up in sqlite_master, so this asks the file, not the schema, whether the
    // table is there.
    Statement st(m_db->handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    st.bind(1, m_schema.name);
    return st.step();
}

bool Table::createTable()
{
    const Result created = m_db->exec(TableSql::createStatements(m_schema, m_schema.name));
    return created ? true : fail(created.error);
}

bool Table::deleteTable()
{
    // The cursor is shut first, so it holds no rows or prepared statements of a table that is
    // about to go.
    close();
    const Result dropped =
        m_db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(m_schema.name)));
    return dropped ? true : fail(dropped.error);
}

bool Table::emptyTable()
{
    // A pending edit is discarded rather than posted, since every row is about to be deleted.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    const Result emptied = m_db->exec(QStringLiteral("DELETE FROM %1").arg(quoted(m_schema.name)));
    if (!emptied)
        return fail(emptied.error);
    if (isActive())
        reloadRows();
    // An empty field list means every field may have changed, so all tables that look up in this
    // one refresh.
    tellLookupDependents({});
    return true;
}

bool Table::copyTo(const QString& fileName, const QString& targetName)
{
    // Posting first makes the copy include the record being edited.
    if (!postPendingEdit())
        return false;
    // A file that does not exist yet is first created as a database, so it can be attached.
    if (!QFileInfo::exists(fileName)) {
        Database target(QStringLiteral("kopie"));
        target.setFileName(fileName);
        const Result created = target.create();
        if (!created)
            return fail(created.error);
    }
    // The file is reached as schema copytarget on this connection. The detach below runs after
    // success and failure alike, so the name is free for the next copy.
    Statement attach(m_db->handle(), QStringLiteral("ATTACH DATABASE ? AS copytarget"));
    attach.bind(1, fileName);
    if (!attach.run())
        return fail(attach.error());
    // Drop, create and copy run as one transaction, so a failure leaves the target as it was. A
    // failing begin leaves its own error in copied.
    Result copied = m_db->begin();
    if (copied) {
        TableSchema target = m_schema;
        target.name = targetName;
        copied = m_db->exec(
            QStringLiteral("DROP TABLE IF EXISTS copytarget.%1").arg(quoted(targetName)));
        // The schema carries every index, those added later with addIndex included.
        if (copied)
            copied = m_db->exec(
                TableSql::createStatements(target, targetName, QStringLiteral("copytarget")));
        // SELECT * fits the column list because the target was just created from this same schema.
        if (copied)
            copied = m_db->exec(QStringLiteral("INSERT INTO copytarget.%1 SELECT * FROM main.%2")
                                    .arg(quoted(targetName), quoted(m_schema.name)));
        if (copied)
            copied = m_db->commit();
        else
            m_db->rollback();
    }
    m_db->exec(QStringLiteral("DETACH DATABASE copytarget"));
    return copied ? true : fail(copied.error);
}

bool Table::addIndex(const IndexDef& index)
{
    // Only stored fields can carry an index; a lookup field has no column in the file.
    const int f = m_schema.fieldIndex(index.field);
    if (f < 0 || !m_schema.fields[f].isStored())
        return fail(
            QStringLiteral("Veld %1 bestaat niet in tabel %2.").arg(index.field, m_schema.name));
    if (indexExists(index.name))
        return fail(QStringLiteral("Index %1 bestaat al.").arg(index.name));
    const Result added = m_db->exec(TableSql::createIndexStatement(m_schema.name, index));
    if (!added)
        return fail(added.error);
    // The schema gains the index only when no index of that name, in any case, is listed yet, for
    // example one the schema had but the file lacked.
    bool known = false;
    for (const IndexDef& existing : m_schema.indexes)
        known = known || existing.name.compare(index.name, Qt::CaseInsensitive) == 0;
    if (!known)
        m_schema.indexes.append(index);
    return true;
}

bool Table::indexExists(const QString& name) const
{
    if (!m_db->isConnected())
        return false;
    Statement st(m_db->handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    // The name is looked up in the form TableSql::indexName gives it for this table, not as
    // passed.
    st.bind(1, TableSql::indexName(m_schema.name, name));
    return st.step();
}

bool Table::selectIndex(const QString& name)
{
    // An empty name selects row-id order and needs no check.
    if (!name.isEmpty()) {
        bool known = false;
        for (const IndexDef& index : m_schema.indexes)
            known = known || index.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            return fail(
                QStringLiteral("Index %1 bestaat niet in tabel %2.").arg(name, m_schema.name));
    }
    // The pending edit is posted before the order changes, because post places the edited row by
    // the current list.
    if (!postPendingEdit())
        return false;
    m_selectedIndex = name;
    // On an inactive table the choice takes effect only when the list is next read.
    if (isActive())
        reloadRows();
    return true;
}

// ---- opening ----------------------------------------------------------------------------

bool Table::open()
{
    // Opening an open table changes nothing, the cursor included.
    if (isActive())
        return true;
    if (!m_db->isConnected())
        return fail(
            QStringLiteral("Geen verbinding met de database voor tabel %1.").arg(m_schema.name));
    // A file whose index went missing must not be ordered by an index it lacks.
    if (!m_selectedIndex.isEmpty() && !indexExists(m_selectedIndex))
        m_selectedIndex.clear();
    // The hook runs before the existence check, so whatever it does to the file counts for that
    // check.
    if (m_beforeOpen)
        m_beforeOpen(*this);
    if (!exists())
        return fail(QStringLiteral("Tabel %1 ontbreekt in de database %2.")
                        .arg(m_schema.name, m_db->fileName()));
    // Browse is set before the prepare and put back to Inactive when the fetch statement cannot be
    // prepared.
    m_state = State::Browse;
    // The fetch statement reads the schema's expression for every field by row id; fetchRow reuses
    // it for each row read until close.
    if (!m_fetchStmt.prepare(m_db->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                 .arg(selectList(), quoted(m_schema.name)))) {
        m_state = State::Inactive;
        return fail(m_fetchStmt.error());
    }
    // No row list is read here. It stays unloaded until ensureRows needs it, so opening a large
    // table costs no scan.
    m_rows.clear();
    m_keys.clear();
    m_pos = -1;
    m_rowsLoaded = false;
    m_unloadedRowId = -1;
    clearCaches();
    emit recordsReset();
    emit stateChanged();
    return true;
}

void Table::close()
{
    // Prepared statements belong to the connection and must go before it closes, even
    // when the table itself was never opened.
    m_countStmt = Statement();
    // The cursor state is cleared only for an open table; a second close does nothing more.
    if (!isActive())
        return;
    m_state = State::Inactive;
    m_buffer.clear();
    m_rows.clear();
    m_keys.clear();
    m_pos = -1;
    m_rowsLoaded = false;
    m_unloadedRowId = -1;
    m_bof = m_eof = true;
    m_fetchStmt = Statement();
    m_updateStmt = Statement();
    m_insertStmt = Statement();
    clearCaches();
    // Pending notifications are dropped because the reset emitted below tells the views
    // everything.
    m_notifyPending = false;
    m_lookupNotifyPending = false;
    emit recordsReset();
    emit stateChanged();
}

// ---- filter -----------------------------------------------------------------------------

namespace {
// A control character in a search text is a paste gone wrong: SQLite would end the text at a
// NUL and the lexer would skip tabs and line breaks, so the filter would search for
// something else than what the box holds.
QString controlCharacterError(const QString& text)
{
    // Codes 0 to 31 and 127 are refused. The first one found is named by its number, so a tab
    // shows as 9.
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("Het filter bevat een stuurteken (code %1), dat niet gezocht "
                                  "kan worden; het filter is niet gewijzigd. Verwijder het teken "
                                  "uit het zoekvak.")
                .arg(c.unicode());
    return QString();
}

QString notRunError(const QString& technical)
{
    return QStringLiteral("Het filter kan niet worden uitgevoerd; het vorige filter blijft van "
                          "kracht. Maak de zoektekst korter of eenvoudiger. (%1)")
        .arg(technical);
}
} // namespace

bool Table::setFilter(const QString& text)
{
    if (const QString refused = controlCharacterError(text); !refused.isEmpty())
        return fail(refused);
    // The text is compiled before anything changes, so a filter that does not compile leaves the
    // edit, the filter and the rows as they were.
    const FilterCompileResult compiled =
        compileFilter(text, m_schema, m_caseInsensitive, m_textIndexes);
    if (!compiled.ok)
        return fail(compiled.error);
    if (!postPendingEdit())
        return false;
    // The previous text and filter are kept so that a failed read can put them back.
    QString previousText = std::exchange(m_filterText, text);
    FilterCompileResult previousFilter = std::exchange(m_filter, compiled);
    // An inactive or unfiltered table only stores the filter, which takes effect with the next
    // read while filtered.
    if (!isActive() || !m_filtered || reloadRowsHoldingErrors())
        return true;
    // The row list is only replaced by a read that succeeded, so the rows shown are still
    // those of the previous filter.
    m_filterText = std::move(previousText);
    m_filter = std::move(previousFilter);
    // m_error holds the reread's failure; it is reported only here, because the reread ran with
    // the error signal held.
    return fail(notRunError(m_error));
}

bool Table::setProgramFilter(const QString& whereSql, const QVariantList& params)
{
    if (!postPendingEdit())
        return false;
    // The filter arrives as SQL with its parameters and is not compiled; the search text is
    // cleared because it no longer produced the filter.
    QString previousText = std::exchange(m_filterText, QString());
    FilterCompileResult program;
    program.ok = true;
    program.whereSql = whereSql;
    program.params = params;
    FilterCompileResult previousFilter = std::exchange(m_filter, program);
    if (!isActive() || !m_filtered || reloadRowsHoldingErrors())
        return true;
    m_filterText = std::move(previousText);
    m_filter = std::move(previousFilter);
    return fail(notRunError(m_error));
}

bool Table::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return true;
    if (!postPendingEdit())
        return false;
    m_filtered = filtered;
    if (!isActive() || reloadRowsHoldingErrors())
        return true;
    // A failed reread turns the flag back, so it matches the rows still shown.
    m_filtered = !filtered;
    return fail(notRunError(m_error));
}

void Table::setCaseInsensitiveFilter(bool caseInsensitive)
{
    // An unchanged setting costs no recompile.
    if (caseInsensitive == m_caseInsensitive)
        return;
    m_caseInsensitive = caseInsensitive;
    recompileFilter();
}

void Table::setTextIndex(const QString& field, const QString& indexName)
{
    // Field names are kept in lower case, so the map matches them without regard to case.
    const QString key = field.toLower();
    if (m_textIndexes.value(key) == indexName)
        return;
    if (indexName.isEmpty())
        m_textIndexes.remove(key);
    else
        m_textIndexes.insert(key, indexName);
    // The rows stay the same; only the way they are found changes.
    const FilterCompileResult compiled =
        compileFilter(m_filterText, m_schema, m_caseInsensitive, m_textIndexes);
    // A blank search text leaves m_filter alone; it may hold a program filter that was set without
    // text.
    if (compiled.ok && !m_filterText.trimmed().isEmpty())
        m_filter = compiled;
}

void Table::recompileFilter()
{
    const FilterCompileResult compiled =
        compileFilter(m_filterText, m_schema, m_caseInsensitive, m_textIndexes);
    // A filter that no longer compiles leaves the previous one in force.
    if (compiled.ok) {
        m_filter = compiled;
        if (isActive() && m_filtered)
            reloadRows();
    }
}

// ---- rows -------------------------------------------------------------------------------

QString Table::selectList() const
{
    // One expression per field, in schema order, so column i of a fetched row is field i for
    // valueAt and currentValues.
    QStringList parts;
    for (const FieldDef& f : m_schema.fields)
        parts << m_schema.sqlExpression(f);
    return parts.join(QStringLiteral(", "));
}

int Table::sortFieldIndex() const
{
    // The selected index is matched without regard to case. No match, as for an empty selection,
    // means row-id order.
    for (const IndexDef& index : m_schema.indexes)
        if (index.name.compare(m_selectedIndex, Qt::CaseInsensitive) == 0)
            return m_schema.fieldIndex(index.field);
    return -1;
}

bool Table::sortIsNumeric() const
{
    const int f = sortFieldIndex();
    // Only a Float field gives numeric keys, which are kept in m_keys for findNearest and
    // placeInsertedRow.
    return f >= 0 && m_schema.fields[f].type == FieldType::Float;
}

bool Table::filterRestricts() const
{
    // An empty clause or "1" restricts nothing, so the cheaper unfiltered paths, COUNT(*) and the
    // last-row query, stay in use.
    return m_filtered && !m_filter.whereSql.isEmpty() && m_filter.whereSql != QStringLiteral("1");
}

bool Table::sortDescending() const
{
    for (const IndexDef& index : m_schema.indexes)
        if (index.name.compare(m_selectedIndex, Qt::CaseInsensitive) == 0)
            return index.descending;
    return false;
}

// Under a filter, scanning the table and sorting the few rows that pass beats walking the
// whole index, so the index is kept out of it with a unary plus.
QString Table::orderClause(bool filtered, bool reversed) const
{
    // The row id is named with its table: a filter may join the table with its text index.
    const QString rowId = quoted(m_schema.name) + QStringLiteral(".rowid");
    const int f = sortFieldIndex();
    if (f < 0)
        return QStringLiteral(" ORDER BY ") + rowId +
               (reversed ? QStringLiteral(" DESC") : QString());
    // reversed flips both the key and the row id, so the row that sorts last comes first.
    const bool descending = sortDescending() != reversed;
    const FieldDef& field = m_schema.fields[f];
    const QString collate =
        field.type == FieldType::Text
            ? QStringLiteral(" COLLATE ") + QLatin1String(SqlFunctions::foldOrder)
            : QString();
    const QString plus =
        filtered && field.type == FieldType::Float ? QStringLiteral("+") : QString();
    // Example: for a descending index on a text field, orderClause(false, false) orders by the
    // field's expression COLLATE fx_fold_order DESC, then by row id ascending. reversed gives key
    // ascending and row id descending, so LIMIT 1 finds the last row.
    return QStringLiteral(" ORDER BY %1%2%3, %4%5")
        .arg(plus + m_schema.sqlExpression(field), collate,
             descending ? QStringLiteral(" DESC") : QString(), rowId,
             reversed ? QStringLiteral(" DESC") : QString());
}

// Loads the list lazily from const readers. reloadRows(false) emits no reset, since a first read
// changes nothing a view has been told.
void Table::ensureRows() const
{
    if (isActive() && !m_rowsLoaded)
        const_cast<Table*>(this)->reloadRows(false);
}

qint64 Table::loadedRowId() const
{
    // Before the list is read, the cursor is the row remembered by last() or by an outside append,
    // or -1.
    if (!m_rowsLoaded)
        return m_unloadedRowId;
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        return -1;
    return m_rows[size_t(m_pos)];
}

bool Table::bof() const
{
    ensureRows();
    return m_bof;
}

bool Table::eof() const
{
    ensureRows();
    return m_eof;
}

int Table::recNo() const
{
    ensureRows();
    return m_pos + 1;
}

int Table::row() const
{
    ensureRows();
    return m_pos;
}

bool Table::onLastRow() const
{
    if (!isActive())
        return true;
    // With no list and no filter, the last row is found by one LIMIT 1 query instead of reading
    // every row id.
    if (!m_rowsLoaded && !filterRestricts() && m_unloadedRowId >= 0)
        return m_unloadedRowId == lastRowId();
    ensureRows();
    return m_pos == int(m_rows.size()) - 1;
}

int Table::recordCount() const
{
    if (!isActive())
        return 0;
    // Without a restricting filter the count comes from COUNT(*), so asking for it does not load
    // the list.
    if (!m_rowsLoaded && !filterRestricts())
        return unfilteredCount();
    ensureRows();
    return int(m_rows.size());
}

// The caller reports the failure in its own words, once.
bool Table::reloadRowsHoldingErrors()
{
    // The rollback restores the flag on every return.
    const QScopedValueRollback hold(m_holdErrorSignal, true);
    return reloadRows();
}

bool Table::reloadRows(bool notify)
{
    const bool firstRead = !m_rowsLoaded;
    // The cursor's row id is taken before the reread so the same record can be found in the new
    // list.
    const qint64 keepRowId = loadedRowId();
    if (!readRowList())
        return false;
    int row = 0;
    // A record that left the list puts the cursor on row 0.
    if (keepRowId >= 0)
        row = std::max(0, indexOfRowId(keepRowId));
    // Example: last() on 500 unread rows set row 499 and the last row id. When the first read
    // finds that id at 499, the cursor and its bof and eof flags stay as last() left them.
    if (!notify && firstRead && keepRowId >= 0 && indexOfRowId(keepRowId) >= 0) {
        // The list read after last() found its place: the cursor stays as last() left it.
        m_pos = row;
        return true;
    }
    if (notify) {
        // The views learn everything from this reset, a change still untold included.
        m_notifyPending = false;
        m_lookupNotifyPending = false;
        emit recordsReset();
        positionAt(m_rows.empty() ? -1 : row);
    } else {
        // A first read changes nothing a view can see: the count was known already.
        m_pos = m_rows.empty() ? -1 : row;
    }
    // After a reread bof is set, and eof only for an empty list, whatever row the cursor is on.
    m_bof = true;
    m_eof = m_rows.empty();
    return true;
}

int Table::indexOfRowId(qint64 rowId) const
{
    // A row just added is most often the last.
    if (!m_rows.empty() && m_rows.back() == rowId)
        return int(m_rows.size()) - 1;
    const auto it = std::find(m_rows.begin(), m_rows.end(), rowId);
    // Otherwise a linear search; -1 when the id is not in the list.
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

bool Table::readRowList()
{
    const bool numeric = sortIsNumeric();
    const bool useFilter = filterRestricts();
    // Rows that pass a filter are put in order here when the order is by number or row id:
    // they mostly come in order already, and SQLite's sorter cost more than the search.
    const bool orderHere = useFilter && (numeric || sortFieldIndex() < 0);
    const QString table = quoted(m_schema.name);
    // Example: unfiltered with a numeric index, this selects the table's rowid and the key
    // expression from the table itself. Under a filter the FROM part comes from the filter and may
    // join other tables.
    QString sql = QStringLiteral("SELECT %1.rowid%2 FROM %3")
                      .arg(table,
                           numeric ? QStringLiteral(", ") +
                                         m_schema.sqlExpression(m_schema.fields[sortFieldIndex()])
                                   : QString(),
                           useFilter ? m_filter.fromSql(m_schema.name) : table);
    if (useFilter)
        sql += QStringLiteral(" WHERE ") + m_filter.whereSql;
    // Read into new lists, so that a read that fails halfway keeps the rows as they were.
    std::vector<qint64> rows;
    std::vector<double> keys;
    bool read = false;
    // readOrderedHere gives no value after a failure it already reported, false when SQLite must
    // sort the rows after all, and true when rows and keys are filled.
    if (orderHere) {
        const std::optional<bool> ordered = readOrderedHere(sql, rows, keys);
        if (!ordered.has_value())
            return false;
        read = *ordered;
    }
    if (!read) {
        Statement st(m_db->handle(), sql + orderClause(useFilter));
        if (!st.isValid())
            return fail(st.error());
        // Parameters are bound only under a filter, since the unfiltered query has no
        // placeholders.
        if (useFilter && !st.bindAll(m_filter.selectParams()))
            return fail(st.error());
        rows.clear();
        keys.clear();
        while (st.step()) {
            // keys stays parallel to rows: entry i is the sort key of row i.
            rows.push_back(st.columnInt64(0));
            if (numeric)
                keys.push_back(st.columnDouble(1));
        }
        if (!st.ok())
            return fail(st.error());
    }
    // Only a full read replaces the list. The caches go with it, since a row id may now stand for
    // changed values.
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    clearCaches();
    m_rowsLoaded = true;
    m_unloadedRowId = -1;
    return true;
}

std::optional<bool> Table::readOrderedHere(const QString& sql, std::vector<qint64>& rows,
                                           std::vector<double>& keys)
{
    const bool numeric = sortIsNumeric();
    Statement st(m_db->handle(), sql);
    if (!st.isValid() || !st.bindAll(m_filter.selectParams())) {
        fail(st.error());
        return std::nullopt;
    }
    // RowOrder gathers the rows with their keys in the index's direction; when add refuses a row,
    // the query is run again with ORDER BY.
    RowOrder order(numeric, sortDescending());
    while (st.step())
        if (!order.add(st.columnInt64(0), numeric ? st.column(1) : QVariant()))
            return false;
    if (!st.ok()) {
        fail(st.error());
        return std::nullopt;
    }
    order.take(rows, keys);
    return true;
}

void Table::positionAt(int row)
{
    m_pos = row;
    m_bof = false;
    m_eof = false;
    // A move that belongs to a change the views have not heard of yet is told with it.
    if (!m_notifyPending)
        emit currentChanged(m_pos);
}

void Table::clearCaches()
{
    m_rowCache.clear();
    m_current.clear();
    m_currentRowId = -1;
}

bool Table::fetchRow(qint64 rowId, QVariantList& values, QString* error) const
{
    values.clear();
    // The statement is reset before binding because SQLite refuses to bind on a statement that has
    // been stepped.
    m_fetchStmt.reset();
    m_fetchStmt.bind(1, rowId);
    const bool found = m_fetchStmt.step();
    if (found) {
        values.reserve(m_schema.fields.size());
        for (int i = 0; i < m_schema.fields.size(); ++i)
            values << m_fetchStmt.column(i);
    }
    // The error is read before the reset below, which clears it.
    const QString failure = m_fetchStmt.error();
    m_fetchStmt.reset();
    if (found)
        return true;
    // No row and no error means the row was deleted after the list was read.
    if (error) {
        *error =
            QStringLiteral("Een regel van tabel %1 kan niet worden gelezen.").arg(m_schema.name);
        *error +=
            QLatin1Char(' ') + (failure.isEmpty() ? QStringLiteral("De regel bestaat niet meer; "
                                                                   "kies Ververs en probeer het "
                                                                   "opnieuw.")
                                                  : failure);
    }
    // A failure always leaves values empty, which currentValues and edit take as an unreadable
    // row.
    values.clear();
    return false;
}

qint64 Table::currentRowId() const
{
    // Before the list is read, a remembered row id gives the answer without loading the list.
    if (!m_rowsLoaded && m_unloadedRowId >= 0 && isActive())
        return m_unloadedRowId;
    ensureRows();
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        return -1;
    return m_rows[size_t(m_pos)];
}

const QVariantList& Table::currentValues() const
{
    // While editing or inserting, the buffer is the current record, so reads see values not yet
    // posted.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer;
    const qint64 id = currentRowId();
    // The current record is fetched once per row id. A failed read keeps its message in
    // m_currentReadError and returns an empty list.
    if (id != m_currentRowId) {
        m_currentReadError.clear();
        m_current.clear();
        if (id >= 0 && !fetchRow(id, m_current, &m_currentReadError)) {
            // Not remembered, so a later read tries the file again.
            return m_current;
        }
        m_currentRowId = id;
    }
    return m_current;
}

bool Table::arriveAt(int row)
{
    positionAt(row);
    // Forgetting the cached row forces a fresh read, so a row that can no longer be read makes the
    // move fail; the cursor has moved all the same.
    m_currentRowId = -1;
    currentValues();
    if (!m_currentReadError.isEmpty())
        return fail(m_currentReadError);
    return true;
}

int Table::unfilteredCount() const
{
    // Prepared on first use and kept until close, which finalizes it while the connection is still
    // open.
    if (!m_countStmt.isValid())
        m_countStmt.prepare(m_db->handle(),
                            QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(m_schema.name)));
    m_countStmt.reset();
    // A failed count reads as 0.
    const int count = m_countStmt.step() ? int(m_countStmt.columnInt64(0)) : 0;
    m_countStmt.reset();
    return count;
}

// ---- navigation -------------------------------------------------------------------------

bool Table::postPendingEdit()
{
    // Every move posts first, so leaving a record saves it, and a failed post stops the move.
    if (m_state == State::Edit || m_state == State::Insert)
        return post();
    return true;
}

bool Table::first()
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    // An empty list leaves no row to read. bof is set, and eof only when there are no rows.
    const bool readable = m_rows.empty() || arriveAt(0);
    m_bof = true;
    m_eof = m_rows.empty();
    return readable;
}

bool Table::last()
{
    if (!requireActive() || !postPendingEdit())
        return false;
    // Without a list, a filter or an edit, the last row is found by one query instead of reading
    // every row id.
    if (!m_rowsLoaded && !filterRestricts() && m_state == State::Browse)
        return lastWithoutRowList();
    ensureRows();
    const bool readable = m_rows.empty() || arriveAt(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    return readable;
}

qint64 Table::lastRowId() const
{
    Statement st(m_db->handle(), QStringLiteral("SELECT rowid FROM %1%2 LIMIT 1")
                                     .arg(quoted(m_schema.name), orderClause(false, true)));
    // Gives -1 both for an empty table and for a query that fails.
    return st.step() ? st.columnInt64(0) : -1;
}

bool Table::lastWithoutRowList()
{
    const qint64 rowId = lastRowId();
    if (rowId < 0) {
        // An empty table or one that cannot be read: the list says which.
        ensureRows();
        // Still having no list means the read failed, and readRowList has already reported it.
        if (!m_rowsLoaded)
            return false;
        m_bof = m_eof = true;
        return m_rows.empty() || arriveAt(int(m_rows.size()) - 1);
    }
    // The id is set before arriveAt, so currentRowId, and with it the fetch, lands on that row.
    // The position is the count less one: row 499 of 500, so recNo answers 500.
    m_unloadedRowId = rowId;
    const bool readable = arriveAt(unfilteredCount() - 1);
    m_eof = true;
    m_bof = false;
    return readable;
}

bool Table::next()
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    // Past the last row, next only sets eof and still succeeds; prior does the same with bof at
    // the first row.
    if (m_pos + 1 < int(m_rows.size())) {
        return arriveAt(m_pos + 1);
    } else {
        m_eof = true;
    }
    return true;
}

bool Table::prior()
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    if (m_pos > 0) {
        return arriveAt(m_pos - 1);
    } else {
        m_bof = true;
    }
    return true;
}

bool Table::moveToRow(int row)
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    // A row outside the list fails without an error message.
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    return arriveAt(row);
}

bool Table::moveToRowId(qint64 rowId)
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    // A linear search over the list; an absent id fails without a message.
    const auto it = std::find(m_rows.begin(), m_rows.end(), rowId);
    if (it == m_rows.end())
        return false;
    return arriveAt(int(it - m_rows.begin()));
}

bool Table::findNearest(double key)
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    if (!sortIsNumeric())
        return fail(
            QStringLiteral("Tabel %1 heeft geen numerieke index gekozen.").arg(m_schema.name));
    if (m_rows.empty())
        return true;
    // Example: with keys 10, 20 and 30, a key of 25 lands on 30, and a key of 40 is past the end
    // and lands on the last row.
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return arriveAt(it == m_keys.end() ? int(m_keys.size()) - 1 : int(it - m_keys.begin()));
}

bool Table::findNearestText(const QString& key)
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    const int field = sortFieldIndex();
    if (field < 0 || m_schema.fields[field].type != FieldType::Text)
        return fail(QStringLiteral("Tabel %1 heeft geen tekstindex gekozen.").arg(m_schema.name));
    if (m_rows.empty())
        return true;
    // The rows are in the collation's order, so a binary search reads a dozen of them.
    int low = 0;
    // Finds the first row whose folded text does not sort before key. 4000 rows take about 12
    // reads, each through valueAt and its cache.
    int high = int(m_rows.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (compareFolded(valueAt(middle, field).toString(), key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Past the end the cursor stays on the last row. Unlike arriveAt, positionAt does not reread
    // the row.
    positionAt(std::min(low, int(m_rows.size()) - 1));
    return true;
}

// ---- editing ----------------------------------------------------------------------------

bool Table::edit()
{
    ensureRows();
    if (!requireActive())
        return false;
    // A second edit call during an edit or insert is not an error.
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    if (m_pos < 0)
        return fail(
            QStringLiteral("Tabel %1 heeft geen huidig record om te wijzigen.").arg(m_schema.name));
    // Editing a record that could not be read would post empty fields over it.
    if (currentValues().isEmpty())
        return fail(m_currentReadError);
    // The original is kept so post can tell which fields changed and whether the sort key moved.
    m_buffer = currentValues();
    m_editOriginal = m_buffer;
    m_state = State::Edit;
    emit stateChanged();
    return true;
}

bool Table::append()
{
    ensureRows();
    if (!requireActive() || !postPendingEdit())
        return false;
    // One invalid value per field, so setValue can write any field index. Fields left unset are
    // written as NULL, or as empty text for text fields.
    m_buffer = QVariantList();
    for (int i = 0; i < m_schema.fields.size(); ++i)
        m_buffer << QVariant();
    m_state = State::Insert;
    emit stateChanged();
    return true;
}

bool Table::insert()
{
    // Rows live in key or insertion order, so a new record finds its own place either way.
    return append();
}

void Table::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.clear();
    m_state = State::Browse;
    emit stateChanged();
    // The cursor's row is announced again, so views replace the discarded buffer with what the
    // file holds.
    emit currentChanged(m_pos);
}

int Table::storedIndex(int field) const
{
    // Counts the stored fields before field, giving its place in the value list that post builds.
    // For fields Text, Lookup and Float, the Float field gets 1.
    int stored = 0;
    for (int i = 0; i < field; ++i)
        stored += m_schema.fields[i].isStored() ? 1 : 0;
    return stored;
}

QVariant Table::storedValue(const FieldDef& field, const QVariant& value)
{
    // An empty value becomes empty text for Text and Memo, and NULL for other types.
    if (!value.isValid() || value.isNull())
        return field.type == FieldType::Text || field.type == FieldType::Memo ? QVariant(QString())
                                                                              : QVariant();
    switch (field.type) {
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        // Booleans are stored as 1 or 0.
        return value.toBool() ? 1 : 0;
    case FieldType::Date: {
        QDate d = value.toDate();
        if (!d.isValid())
            d = QDate::fromString(value.toString(), QStringLiteral("dd-MM-yyyy"));
        // Dates come as a QDate or as dd-MM-yyyy text and are stored as ISO yyyy-MM-dd; anything
        // unreadable is stored as NULL.
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case FieldType::Text:
        // Text is cut to the field width, so width 5 turns Amsterdam into Amste.
        return value.toString().left(field.width);
    case FieldType::Memo:
    case FieldType::Lookup:
        return value.toString();
    }
    return value;
}

bool Table::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return true;
    // Views must know the rows as they are before they hear of one more or one less.
    tellViews();
    QVariantList values;
    // Only stored fields, in schema order, which matches the column list of both statements.
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (m_schema.fields[i].isStored())
            values << storedValue(m_schema.fields[i], m_buffer.value(i));
    // Postings run these two statements many times; they are prepared once per opening.
    Statement& st = m_state == State::Edit ? m_updateStmt : m_insertStmt;
    if (!st.isValid()) {
        QStringList columns;
        for (const FieldDef& f : m_schema.fields)
            if (f.isStored())
                columns << quoted(f.name);
        if (m_state == State::Edit) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QStringLiteral(" = ?");
            st.prepare(m_db->handle(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                           .arg(quoted(m_schema.name), sets.join(", ")));
        } else {
            st.prepare(m_db->handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoted(m_schema.name), columns.join(", "),
                                                QStringList(columns.size(), "?").join(", ")));
        }
    }
    // For an update the row id is the last parameter, the one in WHERE rowid = ?.
    if (m_state == State::Edit)
        values << currentRowId();
    // The reset clears the bindings and the error of the previous posting.
    st.reset();
    // On failure the state and the buffer stay, so the record can be corrected and posted again.
    if (!st.isValid() || !st.bindAll(values) || !st.run())
        return fail(st.error());

    const State was = m_state;
    m_state = State::Browse;
    m_buffer.clear();
    if (was == State::Insert) {
        // Read straight after the insert, before another insert on this connection can replace it.
        const qint64 rowId = sqlite3_last_insert_rowid(m_db->handle());
        placeInsertedRow(rowId, values);
        tellLookupDependents({});
    } else {
        // Both sides are compared in stored form, so only fields whose stored value really differs
        // are named to lookup dependents.
        QStringList changed;
        for (int i = 0; i < m_schema.fields.size(); ++i)
            if (m_schema.fields[i].isStored() &&
                storedValue(m_schema.fields[i], m_editOriginal.value(i)) !=
                    values.value(storedIndex(i)))
                changed << m_schema.fields[i].name;
        tellLookupDependents(changed);
        const qint64 rowId = currentRowId();
        // The edited row leaves the cache and the current record is forgotten, so the next read
        // shows what was written.
        m_rowCache.remove(rowId);
        m_currentRowId = -1;
        const int sortField = sortFieldIndex();
        const bool keyMoved = sortField >= 0 && storedValue(m_schema.fields[sortField],
                                                            m_editOriginal.value(sortField)) !=
                                                    values.value(storedIndex(sortField));
        if (keyMoved || !rowPassesFilter(rowId)) {
            // The row may have moved or left the filter; reread to find its place.
            reloadRows();
        } else {
            // Otherwise the row keeps its place and only its values are redrawn.
            emit rowChanged(m_pos);
        }
    }
    emit stateChanged();
    return true;
}

bool Table::rowPassesFilter(qint64 rowId)
{
    if (!filterRestricts())
        return true;
    // The row id is parameter 1, so the filter's parameters are bound from 2. A failed query
    // counts as not passing.
    Statement st(m_db->handle(), QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND (%2)")
                                     .arg(quoted(m_schema.name), m_filter.whereSql));
    st.bind(1, rowId);
    st.bindAll(m_filter.params, 2);
    return st.step();
}

void Table::placeInsertedRow(qint64 rowId, const QVariantList& storedValues)
{
    // A new row outside the filter joins no list, and the cursor stays where it was.
    if (!rowPassesFilter(rowId)) {
        emit currentChanged(m_pos);
        return;
    }
    const int sortField = sortFieldIndex();
    if (sortField < 0) {
        // In row-id order the new row goes at the end.
        m_rows.push_back(rowId);
    } else if (sortIsNumeric() && !m_schema.indexes.isEmpty()) {
        // The key is among the values just written; no need to read the row back.
        const double key = storedValues.value(storedIndex(sortField)).toDouble();
        // An ascending numeric key at or above the last key is appended in place; anything else
        // means a reread. With keys 10, 20 and 30, a key of 35 is appended and 25 forces a reread.
        if (sortDescending() || (!m_keys.empty() && key < m_keys.back())) {
            reloadRows();
            moveToRowId(rowId);
            return;
        }
        m_rows.push_back(rowId);
        m_keys.push_back(key);
    } else {
        // Text order needs the collation, so the list is reread and the cursor moved to the new
        // row.
        reloadRows();
        moveToRowId(rowId);
        return;
    }
    const int row = int(m_rows.size()) - 1;
    emit rowInserted(row);
    positionAt(row);
}

bool Table::deleteRecord()
{
    ensureRows();
    if (!requireActive())
        return false;
    // Deleting a record being inserted only discards it; nothing in the file changes.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    // Views learn of pending changes before they hear of one row less.
    tellViews();
    const qint64 rowId = currentRowId();
    if (rowId < 0)
        return fail(
            QStringLiteral("Tabel %1 heeft geen record om te verwijderen.").arg(m_schema.name));
    Statement st(m_db->handle(),
                 QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_schema.name)));
    st.bind(1, rowId);
    if (!st.run())
        return fail(st.error());
    const int row = m_pos;
    // Rows and keys lose the same entry, which keeps them parallel.
    m_rows.erase(m_rows.begin() + row);
    if (!m_keys.empty())
        m_keys.erase(m_keys.begin() + row);
    m_rowCache.remove(rowId);
    m_currentRowId = -1;
    tellLookupDependents({});
    emit rowRemoved(row);
    if (m_rows.empty()) {
        m_pos = -1;
        m_bof = m_eof = true;
        emit currentChanged(-1);
    } else {
        // The cursor keeps its index, which now holds the row that followed, or moves to the new
        // last row.
        positionAt(std::min(row, int(m_rows.size()) - 1));
    }
    return true;
}

bool Table::refresh()
{
    if (!requireActive() || !postPendingEdit())
        return false;
    // A refresh follows changes made behind the cursor, names of accounts among them.
    if (!reloadRows())
        return false;
    // Tables that look up in this one reread as well, since any field may have changed.
    tellLookupDependents({});
    return true;
}

// ---- fields -----------------------------------------------------------------------------

QVariant Table::lookupValue(const FieldDef& field, const QVariantList& values) const
{
    // Looks up the lookup table live by the value of the key field in the given values. No
    // matching row gives empty text.
    const int key = m_schema.fieldIndex(field.keyField);
    Statement st(m_db->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                     .arg(quoted(field.lookupResult), quoted(field.lookupTable),
                                          quoted(field.lookupKey)));
    st.bind(1, values.value(key));
    return st.step() ? st.column(0) : QVariant(QString());
}

QVariant Table::value(const QString& name) const
{
    const int i = m_schema.fieldIndex(name);
    if (i < 0)
        return QVariant();
    const QVariantList& values = currentValues();
    // While browsing, lookup fields come from the fetched row's SQL expression; only an edited or
    // new record needs the live lookup.
    if ((m_state == State::Edit || m_state == State::Insert) && !m_schema.fields[i].isStored())
        return lookupValue(m_schema.fields[i], values);
    return values.value(i);
}

double Table::asFloat(const QString& field) const
{
    return value(field).toDouble();
}

QString Table::asString(const QString& field) const
{
    const int i = m_schema.fieldIndex(field);
    // Dates read as dd-MM-yyyy, and an unreadable date gives empty text.
    if (i >= 0 && m_schema.fields[i].type == FieldType::Date)
        return asDate(field).toString(QStringLiteral("dd-MM-yyyy"));
    return value(field).toString();
}

int Table::asInteger(const QString& field) const
{
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::llround(value(field).toDouble()));
}

QDate Table::asDate(const QString& field) const
{
    const QVariant v = value(field);
    // A fetched row or the buffer holds ISO text, which is parsed; a QDate is taken as it is.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), Qt::ISODate);
}

bool Table::asBoolean(const QString& field) const
{
    // Integer 1 and text that QVariant reads as true both count.
    return value(field).toLongLong() != 0 || value(field).toBool();
}

bool Table::setValue(const QString& name, const QVariant& v)
{
    const int i = m_schema.fieldIndex(name);
    if (i < 0)
        return fail(QStringLiteral("Veld %1 bestaat niet in tabel %2.").arg(name, m_schema.name));
    if (m_state != State::Edit && m_state != State::Insert)
        return fail(QStringLiteral("Tabel %1 is niet in bewerking.").arg(m_schema.name));
    if (!m_schema.fields[i].isStored())
        return fail(QStringLiteral("Veld %1 kan niet worden gewijzigd.").arg(name));
    const FieldDef& f = m_schema.fields[i];
    // Values are normalised as they are set, so the buffer already holds what post will write.
    QVariant normalised = storedValue(f, v);
    // Keep the buffer in the shape a fetched row has, so reads before and after post agree.
    if (f.type == FieldType::Boolean)
        normalised = QVariant(qlonglong(normalised.toInt()));
    m_buffer[i] = normalised;
    return true;
}

QString Table::displayText(const QString& name) const
{
    const FieldDef* f = m_schema.field(name);
    return f ? displayText(*f, value(name)) : QString();
}

QString Table::displayText(const FieldDef& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (field.type) {
    case FieldType::Float: {
        const double d = value.toDouble();
        if (field.amountFormat)
            return AmountFormat::format(d);
        // Below 1e15 every whole double is exact and fits a qlonglong, so 42.0 shows as 42. Other
        // numbers get up to 15 significant digits, with the decimal separator in force.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15).replace('.', AmountFormat::decimalSeparator());
    }
    case FieldType::Date: {
        const QDate d = value.typeId() == QMetaType::QDate
                            ? value.toDate()
                            : QDate::fromString(value.toString(), Qt::ISODate);
        // An unreadable date gives empty text.
        return d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    case FieldType::Boolean:
        return value.toLongLong() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    default:
        return value.toString();
    }
}

qint64 Table::rowIdAt(int row) const
{
    ensureRows();
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : -1;
}

QVariant Table::valueAt(int row, int field, QString* readError) const
{
    ensureRows();
    if (row < 0 || row >= int(m_rows.size()) || field < 0 || field >= m_schema.fields.size())
        return QVariant();
    // The edit buffer stands for the current row while it is edited; a record being inserted
    // is no row yet, so the current row keeps showing what it holds.
    if (row == m_pos && m_state != State::Insert) {
        const QVariantList& values = currentValues();
        if (values.isEmpty() && readError)
            *readError = m_currentReadError;
        return values.value(field);
    }
    const qint64 id = m_rows[size_t(row)];
    auto it = m_rowCache.find(id);
    if (it == m_rowCache.end()) {
        QVariantList values;
        if (!fetchRow(id, values, readError))
            return QVariant();
        // When full, the cache is emptied as a whole rather than row by row.
        if (m_rowCache.size() > kRowCacheLimit)
            m_rowCache.clear();
        it = m_rowCache.insert(id, values);
    }
    return it->value(field);
}

// ---- changes made behind the cursor -----------------------------------------------------

void Table::valuesChangedExternally(const QStringList& fields)
{
    if (!isActive())
        return;
    const int sortField = sortFieldIndex();
    // An empty field list means the changes are unknown, so the key may have moved.
    const bool keysMayMove =
        fields.isEmpty() ||
        (sortField >= 0 && fields.contains(m_schema.fields[sortField].name, Qt::CaseInsensitive));
    // A filter may let a changed row in or out, a changed key may move it.
    if (keysMayMove || filterRestricts())
        rereadQuietly();
    else
        clearCaches();
    // Lookup dependents are told now; the views are told once no transaction is open.
    tellLookupDependents(fields);
    scheduleNotification();
}

void Table::rowsChangedExternally()
{
    if (!isActive())
        return;
    rereadQuietly();
    tellLookupDependents({});
    scheduleNotification();
}

void Table::rowAppendedExternally(qint64 rowId)
{
    if (!isActive())
        return;
    // Before the list is read, the new row becomes the current one if it passes the filter.
    if (!m_rowsLoaded) {
        // The first read finds the new row in its place; until then it is the current one.
        if (!filterRestricts() || rowPassesFilter(rowId)) {
            m_unloadedRowId = rowId;
            m_currentRowId = -1;
            m_bof = m_eof = false;
        }
        tellLookupDependents({});
        scheduleNotification();
        return;
    } else if (!filterRestricts() || rowPassesFilter(rowId)) {
        const int sortField = sortFieldIndex();
        if (sortField < 0) {
            m_rows.push_back(rowId);
        } else if (sortIsNumeric() && !sortDescending()) {
            QVariantList values;
            // The key is read from the file. A failed read, or a key below the last one, means the
            // list is reread instead.
            const bool read = fetchRow(rowId, values, nullptr);
            const double key = values.value(sortField).toDouble();
            if (!read || (!m_keys.empty() && key < m_keys.back())) {
                rereadQuietly();
            } else {
                m_rows.push_back(rowId);
                m_keys.push_back(key);
            }
        } else {
            rereadQuietly();
        }
    }
    // The cursor moves to the new row when it is in the list, and the current record is fetched
    // afresh.
    if (const int row = indexOfRowId(rowId); row >= 0) {
        m_pos = row;
        m_bof = m_eof = false;
        m_currentRowId = -1;
    }
    tellLookupDependents({});
    scheduleNotification();
}

void Table::rereadQuietly()
{
    if (!m_rowsLoaded) {
        clearCaches();
        // A current record that went leaves the cursor on the last one.
        if (m_unloadedRowId >= 0) {
            Statement st(
                m_db->handle(),
                QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(m_schema.name)));
            st.bind(1, m_unloadedRowId);
            // When that row is gone the cursor goes to the last row, or to -1 for an empty table.
            if (!st.step())
                m_unloadedRowId = lastRowId();
        }
        return;
    }
    const qint64 keepRowId = loadedRowId();
    const int oldPos = m_pos;
    if (!readRowList())
        return;
    // Example: the cursor was on row 3 and that record is gone. The cursor lands on row 3 of the
    // new list, or on its last row when fewer rows remain.
    int row = indexOfRowId(keepRowId);
    // A current record that went leaves the cursor on the one that took its place.
    if (row < 0 && !m_rows.empty())
        row = std::clamp(oldPos, 0, int(m_rows.size()) - 1);
    m_pos = row;
    m_bof = m_eof = m_rows.empty();
}

void Table::scheduleNotification()
{
    m_notifyPending = true;
    // Inside a transaction the notice waits for the commit or the rollback signal.
    if (!m_db->inTransaction())
        tellViews();
}

void Table::tellViews()
{
    // A view told where the cursor is must be able to find that row.
    if (m_notifyPending && !m_rowsLoaded &&
        isSignalConnected(QMetaMethod::fromSignal(&Table::currentChanged)))
        ensureRows();
    // A reset supersedes a pending lookup notice, which it also clears.
    if (m_notifyPending) {
        m_notifyPending = false;
        m_lookupNotifyPending = false;
        emit recordsReset();
        emit currentChanged(m_pos);
    } else if (m_lookupNotifyPending) {
        m_lookupNotifyPending = false;
        emit lookupValuesChanged();
    }
}

bool Table::looksUpIn(const QString& table, const QStringList& changedFields) const
{
    for (const FieldDef& f : m_schema.fields) {
        if (f.type != FieldType::Lookup || f.lookupTable.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (changedFields.isEmpty() ||
            changedFields.contains(f.lookupResult, Qt::CaseInsensitive) ||
            changedFields.contains(f.lookupKey, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void Table::tellLookupDependents(const QStringList& changedFields)
{
    // Only other open tables whose lookup fields read from this one are told.
    const QList<Table*> tables = tablesByDatabase().value(m_db);
    for (Table* other : tables)
        if (other != this && other->isActive() && other->looksUpIn(m_schema.name, changedFields))
            other->lookupSourceChanged();
}

void Table::lookupSourceChanged()
{
    // Cached rows may hold lookup values from the changed table, so every cache goes.
    m_rowCache.clear();
    m_current.clear();
    m_currentRowId = -1;
    // A reset still to come tells the views all they need.
    if (m_notifyPending)
        return;
    m_lookupNotifyPending = true;
    if (!m_db->inTransaction())
        tellViews();
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_table.cpp"
