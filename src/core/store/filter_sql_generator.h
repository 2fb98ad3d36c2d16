#pragma once

#include "core/store/field_def.h"
#include "core/store/filter_node.h"

#include <QHash>
#include <QString>
#include <QVariantList>

// Turns a parsed filter into an SQL condition with '?' placeholders; the values go into the
// parameter list in placeholder order and are never written into the SQL text.
class FilterSqlGenerator
{
public:
    FilterSqlGenerator(const TableSchema& schema, bool caseInsensitive,
                       const QHash<QString, QString>& textIndexes = {});

    QString generate(const FilterNode& node, QVariantList* params) const;
    // The same, and names in `index` and `match` a trigram index every row passing `root` is
    // found in: that of the first indexed LIKE among the conditions every row must meet. That
    // condition is then written without its index, for the caller to read the index's rows
    // (FilterCompileResult::fromSql).
    QString generate(const FilterNode& root, QVariantList* params, QString* index,
                     QString* match) const;

private:
    static bool alwaysTrue(const FilterNode& node);
    const FilterCondition* drivingCondition(const FilterNode& node) const;
    // The trigram index a LIKE with `pattern` on `field` can narrow with, and its MATCH query;
    // an empty query when there is none.
    QString indexMatch(const FieldDef& field, const QString& pattern, QString* index) const;
    QString conditionSql(const FilterCondition& condition, QVariantList* params) const;
    QString emptinessSql(const FieldDef& field, bool empty) const;
    QString likeSql(const FieldDef& field, const QString& pattern, QVariantList* params) const;
    QString likeConditionSql(const FieldDef& field, const QString& pattern,
                             QVariantList* params) const;
    QString comparisonSql(const FieldDef& field, const FilterCondition& condition,
                          QVariantList* params) const;
    QString displayTextSql(const FieldDef& field) const;
    QString comparedValueSql(const FieldDef& field) const;
    QString foldedTextSql(const QString& textSql) const;

    const TableSchema& m_schema;
    bool m_caseInsensitive;
    QHash<QString, QString> m_textIndexes;
    // The condition whose index the caller reads, while generate() runs.
    mutable const FilterCondition* m_driving = nullptr;
};
