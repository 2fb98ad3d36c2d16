#include "core/store/filter_compiler.h"

#include "core/store/filter_lexer.h"
#include "core/store/filter_parser.h"
#include "core/store/filter_sql_generator.h"
#include "core/store/table_sql.h"

FilterCompileResult compileFilter(const QString& text, const TableSchema& schema,
                                  bool caseInsensitive, const QHash<QString, QString>& textIndexes)
{
    FilterCompileResult result;
    if (text.trimmed().isEmpty()) {
        result.ok = true;
        return result;
    }
    QList<FilterToken> tokens;
    if (!FilterLexer(text).tokenize(&tokens, &result.error))
        return result;
    FilterNode root;
    if (!FilterParser(tokens, schema).parse(&root, &result.error))
        return result;
    result.whereSql = FilterSqlGenerator(schema, caseInsensitive, textIndexes)
                          .generate(root, &result.params, &result.index, &result.indexMatch);
    result.ok = true;
    return result;
}

using TableSql::quoted;

QString FilterCompileResult::fromSql(const QString& table) const
{
    if (index.isEmpty())
        return quoted(table);
    // The index gives its rows in rowid order and each is read once by its rowid: no list of
    // candidates is stored and sorted first, as "rowid IN (...)" would.
    return QStringLiteral("(SELECT rowid AS fondirex_kandidaat FROM %1 WHERE %1 MATCH ?) CROSS "
                          "JOIN %2 ON %2.rowid = fondirex_kandidaat")
        .arg(quoted(index), quoted(table));
}

QVariantList FilterCompileResult::selectParams() const
{
    if (index.isEmpty())
        return params;
    return QVariantList{indexMatch} + params;
}
