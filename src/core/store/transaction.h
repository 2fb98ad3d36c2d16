#pragma once

#include <QString>

class Database;

// Makes a sequence of changes one unit: either everything between the guard's creation and
// commit() is kept, or nothing is. Guards nest: an inner guard is a savepoint inside the
// outer one, so when it fails only its own part is undone and the outer guard can go on and
// commit. A guard that goes out of scope without commit() rolls back.
//
// commit() always ends the guard: true when its work is kept, false when it is undone. Ending
// a guard while a guard inside it is still open is a mistake of the caller: commit() then
// fails and undoes the inner levels with its own, and error() says so.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the guard's level is open in SQLite right now.
    bool isOpen() const;
    QString error() const { return m_error; }
    bool commit();
    void rollback();

private:
    bool isInnermost() const;
    void undoDownToOwnLevel();

    Database& m_db;
    // The database's number for this guard's level; 0 when beginning failed.
    quint64 m_level = 0;
    QString m_error;
};
