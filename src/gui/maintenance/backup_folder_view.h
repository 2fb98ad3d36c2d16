#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// What the backup and restore windows show of a folder: the *.abs files in it and the
// free space of its file system.
namespace BackupFolderView {
QStringList databaseFiles(const QString& directory);
void fillList(QListWidget* list, const QString& directory);
// " Vrije ruimte  " + the free bytes with thousands separators + " bytes".
QString freeSpaceText(const QString& directory);
// The size in bytes of the administration's database file, with thousands separators.
QString sizeText(const QString& databaseFile);
} // namespace BackupFolderView
