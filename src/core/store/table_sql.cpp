/*
 * Builds the SQLite text that creates a table's stored columns and its indexes, with each index
 * name carrying the table name in front.
 */
#include "core/store/table_sql.h"

#include <QStringList>

namespace TableSql {

QString quoted(const QString& name)
{
    // Embedded double quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

QString columnType(FieldType type)
{
    switch (type) {
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Boolean:
        // Booleans are kept as integers; every type not listed is TEXT.
        return QStringLiteral("INTEGER");
    default:
        return QStringLiteral("TEXT");
    }
}

QString indexName(const QString& tableName, const QString& index)
{
    // Table leden with index naam gives leden_naam.
    return tableName + QLatin1Char('_') + index;
}

QString createIndexStatement(const QString& tableName, const IndexDef& index,
                             const QString& databaseAlias)
{
    // The multi-argument arg() fills every placeholder in one pass, so a percent sign inside a
    // name is not taken as another placeholder.
    return QStringLiteral("CREATE INDEX %1.\"%2\" ON \"%3\" (\"%4\"%5)")
        .arg(databaseAlias, indexName(tableName, index.name), tableName, index.field,
             index.descending ? QStringLiteral(" DESC") : QString());
}

QString createStatements(const TableSchema& schema, const QString& tableName,
                         const QString& databaseAlias)
{
    QStringList columns;
    // Only stored fields get a column.
    for (const FieldDef& f : schema.fields)
        if (f.isStored())
            columns << QStringLiteral("\"%1\" %2").arg(f.name, columnType(f.type));
    QString sql = QStringLiteral("CREATE TABLE %1.\"%2\" (%3);")
                      .arg(databaseAlias, tableName, columns.join(QStringLiteral(", ")));
    for (const IndexDef& index : schema.indexes)
        sql += createIndexStatement(tableName, index, databaseAlias) + QLatin1Char(';');
    return sql;
}

} // namespace TableSql
