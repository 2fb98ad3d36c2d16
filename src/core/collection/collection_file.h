#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Database;

// Keeps the one rule between a collection run and its pain.008 file: a file with a run's name
// exists exactly when that run is booked, and a run has one file only. The file is written
// under a temporary name ("<name>.deel") inside the run's transaction and gets its name only
// after the commit. The temporary name is announced (committed on its own) before the run's
// transaction begins and forgotten inside it, so after any kill the announcement tells a
// stray temporary file of an unbooked run, and the run's own row (file name, content,
// "Geschreven") tells a booked run whose file never got its name.
class CollectionFile
{
public:
    struct Finding
    {
        enum class Kind
        {
            StrayFile,   // a temporary file of a run that was never booked: to be removed
            MissingFile, // a booked run without its file: to be written again from the run
        };
        Kind kind = Kind::StrayFile;
        int runId = 0;
        QString fileName; // for a stray file the temporary name, else the run's file
        QString messageId;
    };

    static QString temporaryName(const QString& fileName);

    // Before the run's transaction: the temporary name is remembered and committed.
    static Result announce(Database& db, const QString& fileName);
    // Inside the run's transaction: the announcement goes away with the booking.
    static Result forget(Database& db);
    // Inside the run's transaction: writes the checked message under the temporary name.
    static Result writeTemporary(const QString& fileName, const QByteArray& document);
    // After the commit: the file gets its name and the run is marked written.
    static Result publish(Database& db, int runId, const QString& fileName);

    // What a kill left behind. Runs whose file turns out to be in place are marked written on
    // the way; an announcement without a file is forgotten.
    static Result inspect(Database& db, QList<Finding>* findings);
    // What happened and what repair() will do, in the treasurer's words.
    static QString describe(const QList<Finding>& findings);
    // The one safe step: a stray file is removed, a missing file is written again from the
    // stored run, byte for byte (same MsgId, same ids).
    static Result repair(Database& db, const QList<Finding>& findings);
};
