#pragma once

#include <QStringList>

#include "core/result.h"

// The files beside the database that belong to an administration: the settings files of its
// folder, the logo, the remembered descriptions and every .rtf there (the Jaarstukken notes
// and the mail and letter templates). Together with fondirex.abs they are the backup set.
//
// A backup writes the set into the backup folder and names it in a list file; a restore puts
// back exactly the files that list names, each through a scratch copy renamed into place,
// with the live file kept beside it. A backup without a list (made before the set existed)
// restores the database alone and leaves the folder's other files as they are.
//
// The archives of the closed years (ArchiveFolder) belong to the set under their name in the
// folder, "archief/2024.abs": a backup carries them and a restore brings them back. A restore
// replaces the archives the backup holds (the live one kept beside it) and leaves any other
// archive alone: a year is never lost to a restore of an older backup.
class AdministrationFiles
{
public:
    static constexpr const char* ListName = "fondirex-bestanden.lst";

    // Whether a plain file name belongs to the set; names with a folder part never do, but
    // for the archives in the archive folder.
    static bool belongs(const QString& fileName);
    static bool isArchive(const QString& fileName);
    // The set's files present in a folder, sorted.
    static QStringList present(const QString& directory);
    // The names the backup folder's list holds that belong to the set and are there; empty
    // without a list.
    static QStringList listed(const QString& backupDirectory);

    // Copies the set of `dataDirectory` under `suffix` into `targetDirectory`, each file
    // private and on the disk. On a failure the copies made are removed again.
    static Result copyAside(const QString& dataDirectory, const QStringList& names,
                            const QString& targetDirectory, const QString& suffix);
    // Renames the copies made by copyAside into place. False on the first that fails.
    static bool moveIntoPlace(const QString& directory, const QStringList& names,
                              const QString& suffix, const QString& keptSuffix = QString());
    static void removeCopies(const QString& directory, const QStringList& names,
                             const QString& suffix);
    // Writes the list of names into the backup folder, whole or not at all; an empty set
    // removes the list.
    static bool writeList(const QString& backupDirectory, const QStringList& names);
};
