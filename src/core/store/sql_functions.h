#pragma once

struct sqlite3;

// Names of the SQL functions that filters use to see a row the way the grid shows it, and
// the one that adds up money.
namespace SqlFunctions {
inline constexpr const char* fold = "fx_fold";     // Unicode case fold of a text
inline constexpr const char* amount = "fx_amount"; // ",0.00" text under the separators in force
inline constexpr const char* date = "fx_date";     // ISO yyyy-MM-dd as dd-mm-yyyy
inline constexpr const char* number = "fx_number"; // plain text of a non-amount number
// A stored amount as whole cents by Money's one rounding rule (NULL for no number), so that
// SUM(fx_cents(Bedrag)) adds up any number of lines exactly.
inline constexpr const char* cents = "fx_cents";
// The collation of text indexes: letters compared without regard to case, Dutch and other
// accented letters included, so "de Vries" and "De Vries" sort together.
inline constexpr const char* foldOrder = "fx_fold_order";
} // namespace SqlFunctions

class QString;

// The order of the fx_fold_order collation, for searching rows that SQLite sorted by it:
// negative, zero or positive as `a` sorts before, with or after `b`.
int compareFolded(const QString& a, const QString& b);

// Registers the fx_ functions on one connection; every connection that runs filters needs
// them. Returns false when SQLite refuses one of them.
bool registerSqlFunctions(sqlite3* db);
