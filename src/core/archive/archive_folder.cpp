/*
 * Derives the archive paths of an administration from its database file and lists what the archive
 * folder holds. Every path starts from of(), the folder beside the database. fileOf and
 * buildingFileOf append the year and the suffixes, and yearOf reads a year back from a name. files
 * keeps only the names yearOf accepts, so unfinished copies and other .abs files drop out.
 */
#include "core/archive/archive_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/settings/private_files.h"

namespace {

QStringList matching(const QString& folder, const QString& pattern)
{
    QStringList found;
    const QDir dir(folder);
    // Hidden files are listed too. QDir::Name sorts by name, so four-digit year names come out
    // oldest first.
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name))
        found << dir.filePath(name);
    return found;
}

} // namespace

QString ArchiveFolder::of(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absoluteDir().filePath(QLatin1String(FolderName));
}

QString ArchiveFolder::fileOf(const QString& databaseFile, int year)
{
    return QDir(of(databaseFile)).filePath(QString::number(year) + QLatin1String(Suffix));
}

QString ArchiveFolder::buildingFileOf(const QString& databaseFile, int year)
{
    return fileOf(databaseFile, year) + QLatin1String(BuildingSuffix);
}

int ArchiveFolder::yearOf(const QString& fileName)
{
    // Exactly four digits followed by .abs: '2025.abs' gives 2025, while '2025.abs.wordt-gemaakt'
    // or '25.abs' gives 0.
    static const QRegularExpression name(QStringLiteral("^(\\d{4})\\.abs$"));
    const QRegularExpressionMatch match = name.match(QFileInfo(fileName).fileName());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QStringList ArchiveFolder::files(const QString& databaseFile)
{
    QStringList found;
    for (const QString& file : matching(of(databaseFile), QStringLiteral("*.abs")))
        if (yearOf(file) > 0)
            found << file;
    return found;
}

QStringList ArchiveFolder::buildingFiles(const QString& databaseFile)
{
    return matching(of(databaseFile), QStringLiteral("*") + QLatin1String(BuildingSuffix));
}

bool ArchiveFolder::make(const QString& databaseFile)
{
    return PrivateFiles::makeDirectory(of(databaseFile));
}
