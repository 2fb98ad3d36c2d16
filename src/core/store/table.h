#pragma once

#include <QDate>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/store/field_def.h"
#include "core/store/filter_compiler.h"
#include "core/store/statement.h"

class Database;

// A cursor over one table of the database, shared by every window: the current record,
// the filter and the edit state belong to the table, not to a view. Views bind to it through
// its signals (see TableModel). Failing operations return false, keep the message in
// lastError() and emit errorOccurred() so the GUI can show it.
class Table : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert,
    };

    Table(Database* database, TableSchema schema, QObject* parent = nullptr);
    ~Table() override;

    Database* database() const { return m_db; }
    const TableSchema& schema() const { return m_schema; }
    QString tableName() const { return m_schema.name; }
    QString lastError() const { return m_error; }

    // Structure.
    bool exists() const;
    bool createTable();
    bool deleteTable();
    bool emptyTable();
    // Copies structure, indexes and records into the database file `fileName` (created
    // when missing) under `targetName`, replacing a table of that name there.
    bool copyTo(const QString& fileName, const QString& targetName);
    bool addIndex(const IndexDef& index);
    bool indexExists(const QString& name) const;
    bool selectIndex(const QString& name);
    QString selectedIndex() const { return m_selectedIndex; }

    // Opening. The before-open hook runs each time the table is about to open.
    void setBeforeOpen(std::function<void(Table&)> hook) { m_beforeOpen = std::move(hook); }
    bool open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Filter. A text that does not parse, holds a control character (below 32, or 127) or
    // cannot be run by SQLite leaves the filter in force as it was, with its rows.
    bool setFilter(const QString& text);
    QString filter() const { return m_filterText; }
    // Switching the filter on or off fails as a whole when the rows cannot be read.
    bool setFiltered(bool filtered);
    // A condition the program makes itself (a chosen set of members), in SQL with '?'
    // placeholders over the table's columns; it takes the place of the filter text until the
    // next setFilter. Like setFilter, a condition that cannot be run leaves the old one.
    bool setProgramFilter(const QString& whereSql, const QVariantList& params);
    bool isFiltered() const { return m_filtered; }
    void setCaseInsensitiveFilter(bool caseInsensitive);
    bool caseInsensitiveFilter() const { return m_caseInsensitive; }
    // A trigram index (TrigramIndex) that LIKE conditions on `field` narrow their search with;
    // an empty name drops it. The rows a filter finds are the same either way.
    void setTextIndex(const QString& field, const QString& indexName);

    // Navigation; every move posts a pending edit first.
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveToRow(int row); // 0-based row under filter and order
    // Moves to the record whose key on the selected (numeric) index equals `key`, else to
    // the first with a greater key, else to the last record.
    bool findNearest(double key);
    // The same on a text index, without regard to letter case: the first record whose key
    // sorts at or after `key`, else the last record.
    bool findNearestText(const QString& key);
    // Moves to the record with this SQLite rowid when it passes the filter.
    bool moveToRowId(qint64 rowId);
    bool bof() const;
    bool eof() const;
    int recNo() const; // 0 when there is no current record
    int row() const;
    // Whether the cursor is on the last row under filter and order (true too without rows);
    // on a long table nobody walked yet this reads one row, not the row list.
    bool onLastRow() const;
    int recordCount() const;
    // Records in the table whatever the filter.
    int unfilteredCount() const;
    qint64 currentRowId() const;

    // Editing.
    bool edit();
    bool append();
    bool insert();
    bool post();
    void cancel();
    bool deleteRecord();
    bool refresh();

    // Fields, by name without regard to case.
    QVariant value(const QString& field) const;
    double asFloat(const QString& field) const;
    QString asString(const QString& field) const;
    int asInteger(const QString& field) const;
    QDate asDate(const QString& field) const;
    bool asBoolean(const QString& field) const;
    bool setValue(const QString& field, const QVariant& value);
    // The text a grid shows: ",0.00" amounts, dd-mm-yyyy dates, whole numbers without
    // decimals.
    QString displayText(const QString& field) const;
    static QString displayText(const FieldDef& field, const QVariant& value);

    // Row access for views, 0-based under filter and order. A record the file cannot give
    // (a damaged page) reads as an invalid value and puts the reason in `readError`; moving
    // the cursor onto it fails with that reason instead.
    QVariant valueAt(int row, int field, QString* readError = nullptr) const;
    // The row id of a row under filter and order; -1 outside them.
    qint64 rowIdAt(int row) const;

    // Rows written behind the cursor, by SQL on keys and row ids (the ledger's routines). The
    // table takes the change in at once, without a signal: it forgets the values it cached and
    // brings its row list up to date, the current record staying where it was while it exists.
    // Its views hear of it once, with recordsReset and one currentChanged, when the outermost
    // transaction commits (at once outside a transaction); a rollback rereads anyway. Cursor
    // moves made while the views have not been told yet are told with the change.
    //
    // Values of existing rows changed; no row came or went. `fields` names the fields written,
    // empty when not known.
    void valuesChangedExternally(const QStringList& fields = {});
    // Rows came, went or changed in any way: the row list is read again.
    void rowsChangedExternally();
    // One row was added. It is placed without reading the whole list again when it sorts
    // last, and the cursor moves onto it when it passes the filter.
    void rowAppendedExternally(qint64 rowId);

    // The form in which a field's value is stored: dates as ISO text, texts cut to the
    // field's width, booleans as 0/1.
    static QVariant storedValue(const FieldDef& field, const QVariant& value);

signals:
    void recordsReset();
    void currentChanged(int row);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void stateChanged();
    void errorOccurred(const QString& message);
    // The values of the lookup fields may have changed on any row (an account was renamed);
    // the rows themselves did not.
    void lookupValuesChanged();

private:
    bool fail(const QString& message);
    bool requireActive();
    bool postPendingEdit();
    bool reloadRows(bool notify = true);
    bool reloadRowsHoldingErrors();
    // The row list is read when first needed, so opening a long table that nobody walks
    // costs nothing.
    void ensureRows() const;
    qint64 loadedRowId() const;
    void positionAt(int row);
    void clearCaches();
    bool fetchRow(qint64 rowId, QVariantList& values, QString* error) const;
    const QVariantList& currentValues() const;
    // Positions on `row` and reads its record, so a move onto a record that cannot be read
    // fails as the move, not later as an empty line.
    bool arriveAt(int row);
    QString selectList() const;
    QString orderClause(bool filtered, bool reversed = false) const;
    // last() on a table whose rows nobody walked yet: one row read, not the whole list.
    bool lastWithoutRowList();
    qint64 lastRowId() const;
    void recompileFilter();
    bool filterRestricts() const;
    int sortFieldIndex() const;
    int storedIndex(int field) const;
    bool sortIsNumeric() const;
    QVariant lookupValue(const FieldDef& field, const QVariantList& values) const;
    bool rowPassesFilter(qint64 rowId);
    void placeInsertedRow(qint64 rowId, const QVariantList& values);
    bool readRowList();
    // Reads the rows of `sql` and puts them in order itself: true when done, false when
    // SQLite must order them, nothing when the read failed.
    std::optional<bool> readOrderedHere(const QString& sql, std::vector<qint64>& rows,
                                        std::vector<double>& keys);
    bool sortDescending() const;
    int indexOfRowId(qint64 rowId) const;
    void rereadQuietly();
    // Views are told of changes taken in quietly once the outermost transaction commits.
    void scheduleNotification();
    void tellViews();
    // Tables whose lookup fields read from this one drop what they cached of them.
    void tellLookupDependents(const QStringList& changedFields);
    bool looksUpIn(const QString& table, const QStringList& changedFields) const;
    void lookupSourceChanged();

    Database* m_db;
    TableSchema m_schema;
    QString m_error;
    bool m_holdErrorSignal = false;
    std::function<void(Table&)> m_beforeOpen;
    QString m_selectedIndex;

    State m_state = State::Inactive;
    QString m_filterText;
    FilterCompileResult m_filter; // the condition in force, with its parameters and index
    bool m_filtered = false;
    bool m_caseInsensitive = false;
    QHash<QString, QString> m_textIndexes; // by lower-case field name

    std::vector<qint64> m_rows; // rowids under filter and order
    std::vector<double> m_keys; // sort keys beside m_rows when the order is numeric
    int m_pos = -1;
    bool m_rowsLoaded = false;
    // The current record while the row list is not read yet; the list, once read, finds its
    // place. -1 when there is none.
    qint64 m_unloadedRowId = -1;
    bool m_bof = true;
    bool m_eof = true;

    QVariantList m_buffer;       // the record being edited or inserted
    QVariantList m_editOriginal; // the record as it was when editing began
    mutable QVariantList m_current;
    mutable qint64 m_currentRowId = -1;
    mutable QString m_currentReadError; // why the current record could not be read
    mutable QHash<qint64, QVariantList> m_rowCache;
    mutable Statement m_fetchStmt;
    Statement m_updateStmt;
    Statement m_insertStmt;
    mutable Statement m_countStmt;

    // A change taken in quietly that the views have not heard of yet.
    bool m_notifyPending = false;
    bool m_lookupNotifyPending = false;
};
