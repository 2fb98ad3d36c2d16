#pragma once

#include <QString>

#include <future>
#include <optional>
#include <sys/stat.h>

#include "core/result.h"

// The quick_check of the books the program is about to show, begun on a thread of its own as
// the program starts, so that reading every page of the file overlaps with starting Qt and
// building the windows instead of following them.
//
// Invariant: the open of the books takes this verdict only for the same file, unchanged and
// with no -wal or -journal beside it from before the check began until the verdict is taken;
// in every other case the open checks the file itself, exactly as without it. "Unchanged" is
// told by the file's identity, size and times, so the check begins only on books last written
// seconds ago or longer: a write after it began then always moves their time.
class EarlyQuickCheck
{
public:
    // Begins the check of the administration that basedrive.dat in `programDirectory` points
    // at. Reads that record and the books only; without a record or books there is nothing
    // to check and nothing begins. At most one such check runs in a process.
    explicit EarlyQuickCheck(const QString& programDirectory);
    // Waits for the check, which only reads.
    ~EarlyQuickCheck();
    EarlyQuickCheck(const EarlyQuickCheck&) = delete;
    EarlyQuickCheck& operator=(const EarlyQuickCheck&) = delete;

    // The file being checked; empty when nothing began.
    QString fileName() const { return m_fileName; }

    // For the open of the books: the verdict on `fileName` (AdministrationFile::check with the
    // quick_check), waiting for it when it is still running. Given once; nothing when no
    // check of that file began or the file may have changed since it began.
    static std::optional<Result> take(const QString& fileName);

private:
    // What the file looked like: its identity, size and times, and whether SQLite kept
    // changes beside it.
    struct Stamp
    {
        bool exists = false;
        bool sideFiles = false;
        struct stat info = {};
        bool operator==(const Stamp& other) const;
        static Stamp of(const QString& fileName);
    };

    std::optional<Result> verdictIfUnchanged();

    QString m_fileName;
    QString m_canonicalName;
    Stamp m_before;
    struct Outcome
    {
        Result result;
        Stamp after;
    };
    std::future<Outcome> m_outcome;
};
