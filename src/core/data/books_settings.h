#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

#include "core/result.h"

class Database;

// Settings kept in the administration's table instellingen under a prefix ("Incasso.",
// "Factuur."), so a backup carries them with the books they belong to.
namespace BooksSettings {
// The stored values of the prefix, by key without it.
QHash<QString, QString> read(const Database& db, const QString& prefix);
// The value as a number; `fallback` when it was never stored or is none.
int numberOr(const QHash<QString, QString>& values, const QString& key, int fallback);
// Writes the values in one transaction; `what` names them in the Dutch message
// ("De incasso-instellingen").
Result write(Database& db, const QString& prefix, const QList<std::pair<QString, QString>>& values,
             const QString& what);
} // namespace BooksSettings
