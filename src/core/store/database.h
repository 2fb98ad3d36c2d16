#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "core/result.h"

struct sqlite3;

// One administration's database file. Tables refer to it by its logical name; changing the
// file name of a connected database disconnects it first, which closes its tables.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(const QString& logicalName = QStringLiteral("fondirex"),
                      QObject* parent = nullptr);
    ~Database() override;

    QString logicalName() const { return m_logicalName; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    bool exists() const;
    // Makes an empty database file, readable and writable by its owner only (SQLite gives
    // its side files the same rights); fails when one is there already.
    Result create();
    // A read-only database is opened so that nothing at all is written: not the file, and
    // no -wal or -shm beside it unless they were there already.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    Result connect();
    void disconnect();
    bool isConnected() const { return m_handle != nullptr; }
    sqlite3* handle() const { return m_handle; }

    // Runs statements without results.
    Result exec(const QString& sql);

    // Transactions nest. The outermost level is BEGIN IMMEDIATE ... COMMIT; every level
    // inside it is a savepoint, so undoing a level undoes exactly what was done since it
    // began and leaves the levels around it open.
    Result begin();
    // Ends the innermost level: its work joins the level around it, or, at the outermost
    // level, reaches the file. When that fails the level is undone and closed all the same.
    Result commit();
    // Undoes the innermost level and closes it.
    Result rollback();
    // Open levels as SQLite sees them: when SQLite ended the transaction on its own (a
    // RAISE(ROLLBACK) trigger, a full disk), none are open any more.
    int transactionDepth() const;
    bool inTransaction() const { return transactionDepth() > 0; }
    // Every level begun gets a number of its own, never reused, so a guard can tell whether
    // its level is still open. The innermost level's number, or 0 when none is open.
    quint64 innermostLevel() const;
    bool isLevelOpen(quint64 level) const;
    // When SQLite ended the transaction on its own, forgets its levels and tells the tables
    // to reread (rolledBack). True when it did.
    bool dropLevelsEndedBySqlite();
    static QString endedBySqliteMessage();

    // Opens `fileName` for reading only without leaving anything behind: a file with no
    // journal beside it is opened as immutable, so SQLite makes no -wal or -shm; one with a
    // journal is read through it, as it holds committed work. The SQLite result code.
    static int openReadOnly(const QString& fileName, sqlite3** handle);

    QString lastError() const;

signals:
    void aboutToDisconnect();
    // Emitted after the outermost transaction reached the file, so tables whose rows were
    // written behind their cursors tell their views once.
    void committed();
    // Emitted after a rollback at any level so every table drops what it holds in memory and
    // rereads: undoing a savepoint also undoes rows the tables may hold.
    void rolledBack();

private:
    bool sqliteInTransaction() const;
    Result undoInnermost();

    QString m_logicalName;
    QString m_fileName;
    bool m_readOnly = false;
    sqlite3* m_handle = nullptr;
    // The numbers of the open levels, outermost first.
    QList<quint64> m_levels;
    quint64 m_lastLevel = 0;
};
