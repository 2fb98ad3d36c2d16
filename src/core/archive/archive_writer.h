#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "core/result.h"

class Database;

// Writes the books as they stand into the archive of one year, for the year-end close.
//
// The invariant the close keeps with it: a year is closed exactly when its archive exists
// under its final name, complete and verified; a kill at any moment leaves either the year
// open and no archive under that name, or both. Hence the order: write() builds the copy under
// its building name, marks it with a key of this close, verifies and syncs it; the close then
// commits with the same key in the books (markBooks, inside the close's transaction); publish()
// renames the copy to its year. A kill between the commit and the rename is finished at the
// next start (ArchiveLeftovers): the key in the books tells that the close did commit.
class ArchiveWriter
{
public:
    // Called with the name of each step just reached, so a test can stop the process there.
    using StepHook = std::function<void(const char* step)>;

    ArchiveWriter(Database& live, int year, const QDate& closingDate);

    void setStepHook(StepHook hook) { m_hook = std::move(hook); }
    QString finalFile() const;
    QString buildingFile() const;
    QString token() const { return m_token; }

    // Refused when the year has an archive already.
    Result write();
    // Inside the close's transaction: the books remember which archive belongs to the close.
    Result markBooks();
    // The complete archive gets its year's name, on the disk.
    Result publish();
    // Removes the copy after the close failed.
    void discard();

    // The checks every archive passes before it gets its final name: the file is sound, has
    // the eight tables, carries `token` and its ledger is in balance.
    static Result verify(const QString& file, const QString& token);
    static constexpr const char* BooksKey = "ArchiefLaatsteSleutel";

private:
    Result copyBooks();
    Result markArchive();
    Result sameAsBooks();
    void step(const char* name) const;

    Database& m_live;
    int m_year;
    QDate m_closingDate;
    QString m_token;
    StepHook m_hook;
};
