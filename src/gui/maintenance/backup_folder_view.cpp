/*
 * Helpers for the backup and restore windows: they list a folder's *.abs files by name, ignoring
 * case, and format byte counts with the thousands separator of AmountFormat for the free-space and
 * database-size texts.
 */
#include "gui/maintenance/backup_folder_view.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

#include "core/amount_format.h"

namespace {
QString grouped(qint64 number)
{
    QString digits = QString::number(number);
    // Separators go in from the right every three digits, so 1234567 becomes 1.234.567 when the
    // separator is a dot.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, AmountFormat::thousandsSeparator());
    return digits;
}
} // namespace

namespace BackupFolderView {

QStringList databaseFiles(const QString& directory)
{
    if (directory.isEmpty())
        return {};
    return QDir(directory).entryList({QStringLiteral("*.abs")}, QDir::Files,
                                     QDir::Name | QDir::IgnoreCase);
}

void fillList(QListWidget* list, const QString& directory)
{
    list->clear();
    list->addItems(databaseFiles(directory));
}

QString freeSpaceText(const QString& directory)
{
    const QStorageInfo storage(directory);
    // An invalid storage shows as 0 free bytes.
    const qint64 free = storage.isValid() ? storage.bytesAvailable() : 0;
    return QStringLiteral(" Vrije ruimte  ") + grouped(free) + QStringLiteral(" bytes");
}

QString sizeText(const QString& databaseFile)
{
    return grouped(QFileInfo(databaseFile).size());
}

} // namespace BackupFolderView
