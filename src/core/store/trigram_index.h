#pragma once

#include <QString>

#include "core/result.h"

class Database;

// An FTS5 trigram index over one text column that narrows a LIKE or GLOB search down to the
// rows that can match; the search itself still decides, so the rows found and their order
// are exactly those of a search without it. Invariant: every row whose text matches a
// pattern is among the rows the index gives for query(pattern). The index is derived data,
// kept by triggers inside whatever transaction writes the table (so backups, restores and
// whole-table changes carry it along), and made again from the table when it is missing.
//
// It holds the text as it is, folded the way FTS5 folds (per character, to lower case), and
// marks rows holding a character beyond Latin-1 or a sharp s: their folding (ligatures,
// the long s, the Kelvin sign) may differ from the filter's, so marked rows are always
// given.
namespace TrigramIndex {

// Creates the index, its triggers and its contents when the index is not there yet.
Result ensure(Database& db, const QString& table, const QString& column, const QString& indexName);
bool exists(Database& db, const QString& indexName);

// An FTS5 query every row matching `pattern` (whose only wildcard is "%") satisfies: the
// first and the last trigram of the runs of three or more characters between wildcards, or
// the row's mark. Empty when the pattern has no such run and the index cannot narrow the
// search.
QString query(const QString& pattern);

} // namespace TrigramIndex
