/*
 * Walks a table's rows by index. first, next and eof move only m_row, and value and displayText
 * read the table at that row. Field names resolve through a per-name cache, with a short list in
 * front of it for the first names asked. The first read error is kept until first() starts a new
 * pass.
 */
#include "report/table_data_source.h"

#include "core/store/table.h"

TableDataSource::TableDataSource(Table& table) : m_table(table) {}

bool TableDataSource::first()
{
    m_row = 0;
    // Each pass reports only its own read error.
    m_readError.clear();
    return !eof();
}

bool TableDataSource::next()
{
    // m_row stops at recordCount, so calling next repeatedly at the end stays at eof.
    if (m_row < recordCount())
        ++m_row;
    return !eof();
}

bool TableDataSource::eof() const
{
    return m_row >= recordCount();
}

int TableDataSource::recordCount() const
{
    // An inactive table has no records, so eof holds at once.
    return m_table.isActive() ? m_table.recordCount() : 0;
}

namespace {
constexpr qsizetype kFirstFields = 12;
} // namespace

int TableDataSource::fieldIndex(const QString& fieldName) const
{
    // A detail band asks for the same few fields on every record: comparing a few short names
    // costs less than hashing one.
    for (const auto& [name, index] : m_firstFields)
        if (name == fieldName)
            return index;
    auto found = m_fieldIndexes.constFind(fieldName);
    if (found == m_fieldIndexes.constEnd())
        found = m_fieldIndexes.insert(fieldName, m_table.schema().fieldIndex(fieldName));
    // Only the first twelve names asked enter the list; later names are found through the hash.
    if (m_firstFields.size() < kFirstFields)
        m_firstFields.append({fieldName, *found});
    return *found;
}

QVariant TableDataSource::read(int index) const
{
    QString error;
    const QVariant value = m_table.valueAt(m_row, index, &error);
    // Only the first error of a pass is kept.
    if (!error.isEmpty() && m_readError.isEmpty())
        m_readError = error;
    return value;
}

QVariant TableDataSource::value(const QString& fieldName) const
{
    if (eof())
        return QVariant();
    return read(fieldIndex(fieldName));
}

QString TableDataSource::displayText(const QString& fieldName) const
{
    const int index = fieldIndex(fieldName);
    // An unknown field gives empty text, as the end of the records does.
    if (eof() || index < 0)
        return QString();
    return Table::displayText(m_table.schema().fields.at(index), read(index));
}
