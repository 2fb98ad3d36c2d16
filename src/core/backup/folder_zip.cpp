/*
 * Reads each named file of the folder whole into memory and adds it to a stored zip with its
 * modification time. It then writes the zip through QSaveFile, which moves it to its final name
 * only on commit, and flushes it. The first file that cannot be read stops the write before the
 * zip file is touched.
 */
#include "core/backup/folder_zip.h"

#include "core/settings/private_files.h"

#include "core/backup/durable_file.h"
#include "core/members/spreadsheet/stored_zip_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FolderZip {

Result write(const QString& folder, const QStringList& fileNames, const QString& zipFile)
{
    StoredZipWriter zip;
    for (const QString& name : fileNames) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return Result::failure(QStringLiteral("Het bestand %1 kan niet worden gelezen.")
                                       .arg(QDir::toNativeSeparators(file.fileName())));
        zip.add(name, file.readAll(), QFileInfo(file).lastModified());
    }
    QSaveFile out(zipFile);
    const bool written = PrivateFiles::open(out, QIODevice::WriteOnly) &&
                         out.write(zip.finish()) >= 0 && out.commit() && DurableFile::sync(zipFile);
    // A write that fails before commit leaves any earlier file under the zip's name unchanged.
    if (!written)
        return Result::failure(QStringLiteral("Het zip-bestand %1 kan niet worden geschreven.")
                                   .arg(QDir::toNativeSeparators(zipFile)));
    return Result::success();
}

} // namespace FolderZip
