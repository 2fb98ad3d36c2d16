#pragma once

#include <QString>

#include "core/result.h"

// Puts a backup in the place of the live administration. The backup is checked first
// (BackupFileCheck), then copied into a scratch file beside the live one, completed with
// the tables and fields the program added since the backup was made (empty), and read
// through once more; only then does it replace the live file, by one rename. The live file
// is kept beside it as fondirex.abs.voor-restore (one generation), so a wrong restore can
// be undone. The files the backup lists beside it (AdministrationFiles) take the same path:
// a scratch copy each, made before anything is renamed, the live file kept beside it. A
// refused, failed or interrupted restore leaves the live files exactly as they were.
//
// The live file must not be open: the caller closes its tables first and opens them again
// afterwards.
class AdministrationRestore
{
public:
    static constexpr const char* ScratchSuffix = ".terugzetten";
    static constexpr const char* KeptSuffix = ".voor-restore";

    // Whether `directory` is the administration's own folder, which holds no backup.
    static bool isOwnDirectory(const QString& directory, const QString& dataDirectory);

    static Result restore(const QString& backupFile, const QString& liveFile);
};
