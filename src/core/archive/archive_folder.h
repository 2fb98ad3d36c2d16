#pragma once

#include <QString>
#include <QStringList>

// Where the archives of an administration's closed years live: the folder "archief" beside
// its database, one complete copy of the database per closed year named after that year
// ("archief/2025.abs"). Only the year-end close puts a file under such a name, and only once
// the copy is complete, verified and on the disk; until then it is written under
// `<jaar>.abs.wordt-gemaakt`.
class ArchiveFolder
{
public:
    static constexpr const char* FolderName = "archief";
    static constexpr const char* Suffix = ".abs";
    static constexpr const char* BuildingSuffix = ".wordt-gemaakt";
    // The scratch copy an archive is anonymised in (ArchiveMemberAnonymiser).
    static constexpr const char* AnonymisingSuffix = ".anonimiseren";

    // `databaseFile` is the administration's fondirex.abs.
    static QString of(const QString& databaseFile);
    static QString fileOf(const QString& databaseFile, int year);
    // Where the close writes the year's archive until it is complete.
    static QString buildingFileOf(const QString& databaseFile, int year);
    // The year an archive file is named after ("2025.abs" -> 2025); 0 for any other name,
    // including the ones still being written.
    static int yearOf(const QString& fileName);
    // The complete archives in the folder, oldest year first, as full paths.
    static QStringList files(const QString& databaseFile);
    // The unfinished ones a killed close left behind, as full paths.
    static QStringList buildingFiles(const QString& databaseFile);
    // Makes the folder, for its owner only (0700).
    static bool make(const QString& databaseFile);
};
