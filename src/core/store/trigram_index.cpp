#include "core/store/trigram_index.h"

#include <QStringList>

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/table_sql.h"
#include "core/store/transaction.h"

namespace TrigramIndex {

using TableSql::quoted;

namespace {
// What a marked row holds instead of its text: a trigram no description writes.
const QString kMarkSql = QStringLiteral("char(1, 1, 1)");
const QString kMark = QString(3, QChar(1));

// The text, or the mark when it holds a character outside U+0001..U+00DE and U+00E0..U+00FF.
QString indexedSql(const QString& row, const QString& column)
{
    const QString value = row + QLatin1Char('.') + quoted(column);
    return QStringLiteral("CASE WHEN COALESCE(%1, '') GLOB '*[^' || char(1) || '-' || "
                          "char(222) || char(224) || '-' || char(255) || ']*' THEN %2 ELSE %1 END")
        .arg(value, kMarkSql);
}

QString term(const QString& trigram)
{
    return QLatin1Char('"') + QString(trigram).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QStringList createStatements(const QString& table, const QString& column, const QString& index)
{
    const QString fts = quoted(index);
    // Without positions (detail=none) the index is a third of the size; a run is then looked
    // up as all of its trigrams, which every row holding the run has.
    const QString remove =
        QStringLiteral("INSERT INTO %1 (%1, rowid, tekst) VALUES ('delete', OLD.rowid, %2);")
            .arg(fts, indexedSql(QStringLiteral("OLD"), column));
    const QString add = QStringLiteral("INSERT INTO %1 (rowid, tekst) VALUES (NEW.rowid, %2);")
                            .arg(fts, indexedSql(QStringLiteral("NEW"), column));
    const QString on = quoted(table);
    return {
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(tekst, content='', detail=none, "
                       "columnsize=0, tokenize='trigram')")
            .arg(fts),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(quoted(index + QStringLiteral("_toevoegen")), on, add),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(quoted(index + QStringLiteral("_verwijderen")), on, remove),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 WHEN OLD.rowid IS NOT NEW.rowid OR "
                       "OLD.%4 IS NOT NEW.%4 BEGIN %3 %5 END")
            .arg(quoted(index + QStringLiteral("_wijzigen")), on, remove, quoted(column), add),
        QStringLiteral("INSERT INTO %1 (rowid, tekst) SELECT t.rowid, %2 FROM %3 AS t")
            .arg(fts, indexedSql(QStringLiteral("t"), column), on),
    };
}

int objectCount(Database& db, const QString& index)
{
    Statement st(db.handle(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                             "(?, ?, ?, ?)"));
    st.bindAll({index, index + QStringLiteral("_toevoegen"), index + QStringLiteral("_verwijderen"),
                index + QStringLiteral("_wijzigen")});
    return st.step() ? int(st.columnInt64(0)) : -1;
}
} // namespace

bool exists(Database& db, const QString& indexName)
{
    return db.isConnected() && objectCount(db, indexName) == 4;
}

Result ensure(Database& db, const QString& table, const QString& column, const QString& indexName)
{
    const int found = objectCount(db, indexName);
    if (found == 4)
        return Result::success();
    Transaction transaction(db);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // Half an index (a trigger dropped by hand) is made again from the table.
    if (found > 0) {
        for (const QString& object : {QStringLiteral("_toevoegen"), QStringLiteral("_verwijderen"),
                                      QStringLiteral("_wijzigen")})
            if (const Result dropped = db.exec(
                    QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoted(indexName + object)));
                !dropped)
                return dropped;
        if (const Result dropped =
                db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(indexName)));
            !dropped)
            return dropped;
    }
    for (const QString& sql : createStatements(table, column, indexName))
        if (const Result done = db.exec(sql); !done)
            return done;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}

QString query(const QString& pattern)
{
    // Each trigram asked for costs a walk over all rows holding it, while a row it would have
    // ruled out costs one look at that row; two trigrams far apart in the pattern, the first
    // and the last, rule out nearly all that the others would.
    QStringList runs;
    QString run;
    const auto endRun = [&] {
        // A run shorter than a trigram says nothing.
        if (run.size() >= 3)
            runs << run;
        run.clear();
    };
    for (const QChar c : pattern) {
        // Beyond Latin-1 the index's folding may not be the filter's: such a character ends
        // the run like a wildcard.
        if (c == QLatin1Char('%') || c.unicode() > 0xFF || c.unicode() < 0x20)
            endRun();
        else
            run += c;
    }
    endRun();
    if (runs.isEmpty())
        return QString();
    const QString first = term(runs.first().left(3));
    const QString last = term(runs.last().right(3));
    const QString terms = first == last ? first : first + QStringLiteral(" AND ") + last;
    return QStringLiteral("(%1) OR %2").arg(terms, term(kMark));
}

} // namespace TrigramIndex
