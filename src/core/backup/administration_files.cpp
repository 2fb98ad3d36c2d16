/*
 * Decides which files of an administration's folder go with a backup and copies them in two
 * phases. present collects the fixed settings files, the logo and .rtf files and the archives.
 * belongs filters names both when the folder is listed and when a backup's list is read. copyAside
 * writes each file under a suffix and syncs it, moveIntoPlace renames the copies over their final
 * names, and writeList records the set. Names are relative to the folder; archives carry the
 * archive folder name and one slash.
 */
#include "core/backup/administration_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/archive/archive_folder.h"
#include "core/backup/durable_file.h"
#include "core/entry/description_memory.h"
#include "core/settings/logo_name_record.h"
#include "core/settings/mail_and_logo_record.h"
#include "core/settings/member_field_captions.h"
#include "core/settings/options_record.h"
#include "core/settings/private_files.h"

namespace {
QString failure(const QString& directory)
{
    return QStringLiteral("De bestanden van de administratie kunnen niet naar de map %1 worden "
                          "gekopieerd. Er is niets gewijzigd; kies een andere map of maak ruimte "
                          "vrij.")
        .arg(directory);
}
} // namespace

bool AdministrationFiles::belongs(const QString& fileName)
{
    // Archives are checked first because they are the only names allowed to contain a slash.
    if (isArchive(fileName))
        return true;
    // Empty names, paths and names starting with a dot are refused, so a name read from a list can
    // only point to a file directly in the folder.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName.startsWith(QLatin1Char('.')))
        return false;
    static const QStringList fixed{QLatin1String(OptionsRecord::FileName),
                                   QLatin1String(MailAndLogoRecord::FileName),
                                   QLatin1String(LogoNameRecord::FileName),
                                   QLatin1String(MemberFieldCaptions::FileName),
                                   QLatin1String(DescriptionMemory::IncomeFileName),
                                   QLatin1String(DescriptionMemory::ExpenseFileName)};
    if (fixed.contains(fileName, Qt::CaseInsensitive))
        return true;
    // Matches contribuutlogo with one extension without dots, such as contribuutlogo.png but not
    // contribuutlogo.x.png, and any name ending in .rtf.
    static const QRegularExpression pattern(QStringLiteral("^(contribuutlogo\\.[^.]+|.+\\.rtf)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

bool AdministrationFiles::isArchive(const QString& fileName)
{
    const QString folder = QLatin1String(ArchiveFolder::FolderName) + QLatin1Char('/');
    // Only one level below the archive folder counts, and yearOf must find a year above zero in
    // the name.
    return fileName.startsWith(folder) && !fileName.mid(folder.size()).contains(QLatin1Char('/')) &&
           ArchiveFolder::yearOf(fileName) > 0;
}

QStringList AdministrationFiles::present(const QString& directory)
{
    QStringList names;
    // Only regular files directly in the folder are listed, sorted by name.
    const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        if (belongs(file.fileName()))
            names << file.fileName();
    // Archives are found through the archive folder of this folder's fondirex.abs and are added
    // with the folder name in front.
    const QString database = QDir(directory).filePath(QStringLiteral("fondirex.abs"));
    for (const QString& archive : ArchiveFolder::files(database))
        names << QLatin1String(ArchiveFolder::FolderName) + QLatin1Char('/') +
                     QFileInfo(archive).fileName();
    return names;
}

QStringList AdministrationFiles::listed(const QString& backupDirectory)
{
    QFile list(QDir(backupDirectory).filePath(QLatin1String(ListName)));
    // A missing or unreadable list gives an empty set.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        // Duplicates, names that fail belongs and names with no file in the backup folder are all
        // skipped, so the result names only files that are there.
        if (belongs(name) && !names.contains(name) &&
            QFileInfo(QDir(backupDirectory).filePath(name)).isFile())
            names << name;
    }
    return names;
}

Result AdministrationFiles::copyAside(const QString& dataDirectory, const QStringList& names,
                                      const QString& targetDirectory, const QString& suffix)
{
    for (int at = 0; at < names.size(); ++at) {
        const QString copy = QDir(targetDirectory).filePath(names[at] + suffix);
        // A stale copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(copy);
        // An archive's copy needs its subfolder made first; each copy is restricted and synced
        // before the next file is copied.
        if ((isArchive(names[at]) &&
             !PrivateFiles::makeDirectory(QFileInfo(copy).absolutePath())) ||
            !QFile::copy(QDir(dataDirectory).filePath(names[at]), copy) ||
            !PrivateFiles::restrict(copy) || !DurableFile::sync(copy)) {
            // mid(0, at + 1) includes the failing name, so a partial copy of it is removed along
            // with the earlier ones.
            removeCopies(targetDirectory, names.mid(0, at + 1), suffix);
            return Result::failure(failure(targetDirectory));
        }
    }
    return Result::success();
}

bool AdministrationFiles::moveIntoPlace(const QString& directory, const QStringList& names,
                                        const QString& suffix, const QString& keptSuffix)
{
    for (const QString& name : names) {
        const QString target = QDir(directory).filePath(name);
        // With a keptSuffix, an existing file is first kept under that suffix before its copy
        // replaces it.
        if (!keptSuffix.isEmpty() && QFileInfo::exists(target) &&
            !DurableFile::keepCopy(target, target + keptSuffix))
            return false;
        // Returns at the first failed rename, and names already moved stay moved.
        if (!DurableFile::replace(target + suffix, target))
            return false;
    }
    return true;
}

void AdministrationFiles::removeCopies(const QString& directory, const QStringList& names,
                                       const QString& suffix)
{
    for (const QString& name : names)
        QFile::remove(QDir(directory).filePath(name + suffix));
}

bool AdministrationFiles::writeList(const QString& backupDirectory, const QStringList& names)
{
    const QString target = QDir(backupDirectory).filePath(QLatin1String(ListName));
    // No files, no list: an earlier list would name files that are no longer in the set.
    if (names.isEmpty())
        return !QFileInfo::exists(target) || QFile::remove(target);
    // Written under a separate name and then replaced, so the old list stays until the new one is
    // complete.
    const QString building = target + QStringLiteral(".nieuw");
    QFile file(building);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The trailing newline leaves an empty last piece when listed splits the text, and belongs
    // rejects that piece.
    const bool written = file.write(names.join(QLatin1Char('\n')).toUtf8() + '\n') >= 0 &&
                         PrivateFiles::restrict(file) && file.flush();
    file.close();
    // On any failure the half-written list is removed and the earlier list stays as it was.
    if (!written || !DurableFile::sync(building) || !DurableFile::replace(building, target)) {
        QFile::remove(building);
        return false;
    }
    return true;
}
