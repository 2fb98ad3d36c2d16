/*
 * Reads and writes rows of the table instellingen whose keys start with a prefix. read() strips
 * the prefix from each key and write() puts it back, so a key round-trips unchanged.
 */
#include "core/data/books_settings.h"

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace BooksSettings {

QHash<QString, QString> read(const Database& db, const QString& prefix)
{
    QHash<QString, QString> values;
    // Compares the first prefix.size() characters exactly, so characters in the prefix match only
    // themselves. For example, "Factuur." (size 8) matches "Factuur.Nummer", which is then stored
    // as "Nummer".
    Statement st(db.handle(), QStringLiteral("SELECT sleutel, waarde FROM instellingen WHERE "
                                             "substr(sleutel, 1, ?) = ?"));
    st.bindAll({int(prefix.size()), prefix});
    while (st.step())
        values.insert(st.column(0).toString().mid(prefix.size()), st.column(1).toString());
    return values;
}

int numberOr(const QHash<QString, QString>& values, const QString& key, int fallback)
{
    bool ok = false;
    // A missing key yields empty text, and toInt fails on it and on non-numbers. So "12" gives 12,
    // while "" or "x" gives `fallback`.
    const int number = values.value(key).toInt(&ok);
    return ok ? number : fallback;
}

Result write(Database& db, const QString& prefix, const QList<std::pair<QString, QString>>& values,
             const QString& what)
{
    Transaction transaction(db);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Statement st(db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                             "waarde) VALUES (?, ?)"));
    // INSERT OR REPLACE overwrites a key that is already stored. Every row is written before the
    // single commit.
    for (const auto& [key, value] : values) {
        // The prepared statement is reused, so each row resets it before its values are bound.
        st.reset();
        if (!st.bindAll({prefix + key, value}) || !st.run())
            return Result::failure(
                QStringLiteral("%1 kunnen niet worden opgeslagen: %2").arg(what, st.error()));
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}

} // namespace BooksSettings
