#pragma once

#include "core/store/field_def.h"

#include <QHash>
#include <QString>
#include <QVariantList>

struct FilterCompileResult
{
    bool ok = false;
    QString whereSql;    // empty for "no filter"; otherwise a condition with '?' placeholders
    QVariantList params; // bound in order: double, qlonglong or QString values only
    QString error;       // Dutch, for the user, when ok is false
    // A trigram index every row passing the condition is found in, and its MATCH query; the
    // search starts from the index's rows instead of the whole table and the condition still
    // decides. Empty when no condition all rows must meet has an index.
    QString index;
    QString indexMatch;

    // What a SELECT over `table` reads from: the table, or the index's candidate rows joined
    // with it. Columns must then be named with the table ("t".rowid), as they are in whereSql.
    QString fromSql(const QString& table) const;
    // The values to bind, in order, to a SELECT from fromSql() WHERE whereSql.
    QVariantList selectParams() const;
};

// Translates a filter text of the table's filter language into an SQL condition on the
// table's fields. Case-insensitive tables compare texts after full Unicode case folding;
// LIKE on date and number fields matches the text the grid shows for them. An empty text
// means no filter. A text that does not parse gives ok = false and never a partial filter.
// `textIndexes` names, by lower-case field name, the trigram index (TrigramIndex) a LIKE on
// that field may narrow its search with; the rows found are the same with or without it.
FilterCompileResult compileFilter(const QString& text, const TableSchema& schema,
                                  bool caseInsensitive,
                                  const QHash<QString, QString>& textIndexes = {});
