/*
 * Presents a Table as a Qt grid model whose columns are named fields, each resolved once to a
 * schema index, and whose rows are the table's records. The constructor caches the record count
 * and turns each Table signal into the matching model notification, so views follow resets,
 * inserts, removals and edits. data() reads each cell through the table by row and field index.
 * setData() first moves the table's current record to the edited row and then edits it there.
 */
#include "core/store/table_model.h"

#include "core/store/table.h"

#include <QColor>

TableModel::TableModel(Table* table, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_fields(fields)
{
    for (const QString& f : fields)
        m_fieldIndexes << table->schema().fieldIndex(f);
    // The count is cached rather than read live so that rowCount() keeps the old size until the
    // matching begin call; the table has already changed by the time its signal arrives.
    m_rows = table->recordCount();
    connect(table, &Table::recordsReset, this, [this] {
        beginResetModel();
        m_rows = m_table->recordCount();
        endResetModel();
    });
    connect(table, &Table::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        m_rows = m_table->recordCount();
        endInsertRows();
    });
    connect(table, &Table::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        m_rows = m_table->recordCount();
        endRemoveRows();
    });
    connect(table, &Table::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    connect(table, &Table::stateChanged, this, [this] {
        const int row = m_table->row();
        // The table's row may be -1 or beyond the cached count, so only a row the view already
        // knows is refreshed.
        if (row >= 0 && row < m_rows)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(table, &Table::currentChanged, this, &TableModel::currentRowChanged);
    // Renaming an account changes the names every journal row shows, not the rows.
    connect(table, &Table::lookupValuesChanged, this, [this] {
        for (int column = 0; column < columnCount(); ++column) {
            const int f = fieldIndex(column);
            // Only columns of fields that are not stored are refreshed, each over all rows; an
            // empty table emits nothing.
            if (m_rows > 0 && f >= 0 && !m_table->schema().fields[f].isStored())
                emit dataChanged(index(0, column), index(m_rows - 1, column));
        }
    });
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

int TableModel::fieldIndex(int column) const
{
    return m_fieldIndexes.value(column, -1);
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // A column past the field list gives -1 here, so the check below also rejects it.
    const int f = fieldIndex(index.column());
    if (!index.isValid() || f < 0 || index.row() >= m_rows)
        return QVariant();
    QString readError;
    const QVariant value = m_table->valueAt(index.row(), f, &readError);
    if (!readError.isEmpty())
        return unreadableCell(role, readError);
    switch (role) {
    case Qt::DisplayRole:
        return Table::displayText(m_table->schema().fields[f], value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // Only float fields are right-aligned; other types keep the view's default alignment.
        if (m_table->schema().fields[f].type == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

// A line the file cannot give must not look like an empty line the user could overwrite.
QVariant TableModel::unreadableCell(int role, const QString& readError)
{
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("(onleesbaar)");
    case Qt::ToolTipRole:
        return readError;
    case Qt::ForegroundRole:
        return QColor(Qt::red);
    default:
        return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // A column without its own header shows its field name.
    return m_headers.value(section, m_fields.value(section));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The column's field name is matched against the editable list regardless of case.
    if (m_editable.contains(m_fields.value(index.column()), Qt::CaseInsensitive))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // edit() and setValue() work on the table's current record, so the table is moved to the
    // edited row first; a failed move writes nothing.
    if (m_table->row() != index.row() && !m_table->moveToRow(index.row()))
        return false;
    // setValue() runs only when edit() succeeded.
    return m_table->edit() && m_table->setValue(m_fields[index.column()], value);
}

int TableModel::currentRow() const
{
    return m_table->row();
}

bool TableModel::setCurrentRow(int row)
{
    return m_table->moveToRow(row);
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_table_model.cpp"
