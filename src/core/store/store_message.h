#pragma once

#include <QString>

struct sqlite3;

// Turns a failure of SQLite into what the treasurer reads: a Dutch sentence that says what
// happened and what to do, followed by SQLite's own text for whoever helps them.
class StoreMessage
{
public:
    // `code` is SQLite's (extended) result code and `technical` its message. `sql` is the
    // statement that failed, from which the table of a missing column is named; `fileName`
    // is the database file, named where it helps (read-only, cannot open).
    static QString describe(int code, const QString& technical, const QString& sql = QString(),
                            const QString& fileName = QString());
    // The failure `code` on connection `db` (which may be null after a failed open).
    static QString fromConnection(sqlite3* db, int code, const QString& sql = QString(),
                                  const QString& fileName = QString());
};
