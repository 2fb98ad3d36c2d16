#include "report/export_file.h"

#include "core/settings/private_files.h"

#include <QSaveFile>

Result ExportFile::write(const QString& fileName, const QByteArray& contents)
{
    QSaveFile file(fileName);
    // Exports carry members' and the books' data: for the owner only, whatever the umask.
    const bool written = file.open(QIODevice::WriteOnly) && PrivateFiles::restrict(file) &&
                         file.write(contents) == contents.size() && file.commit();
    return written
               ? Result::success()
               : Result::failure(
                     QStringLiteral("Het bestand %1 kan niet worden geschreven.").arg(fileName));
}
