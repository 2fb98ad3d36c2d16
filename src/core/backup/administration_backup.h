#pragma once

#include <QString>

#include "core/result.h"

// A backup is fondirex.abs in a folder the treasurer picks: a consistent snapshot of the
// whole administration, the eight tables and any the program added, with the files of the
// administration's folder beside it (AdministrationFiles). Each is written under a temporary
// name and renamed into place only when all are complete and on the disk, so a full disk
// never leaves half a backup, and the live files are only read.
class AdministrationBackup
{
public:
    static constexpr const char* FileName = "fondirex.abs";
    // What a backup is written as until it is complete; the file list (*.abs) skips it.
    static constexpr const char* BuildingSuffix = ".wordt-gemaakt";

    // Whether `directory` is the folder of one of the five administrations below
    // `driveText`: a backup there would sit beside, or over, live books.
    static bool isAdministrationDirectory(const QString& directory, const QString& driveText);

    // Writes the backup of `liveFile` as `targetDirectory`/fondirex.abs with the files of its
    // folder, replacing a backup that is there. On a failure the folder holds what it held
    // before.
    static Result make(const QString& liveFile, const QString& targetDirectory);

    // The backup file in a folder.
    static QString fileIn(const QString& directory);

    // What a killed backup or restore left behind: the backup under construction in the
    // last backup folder and the restore's scratch copy beside the live file, each with its
    // journal. Only for the program that holds the administration's lock.
    static void removeLeftovers(const QString& liveFile, const QString& lastBackupDirectory);
};
