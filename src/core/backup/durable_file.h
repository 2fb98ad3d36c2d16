#pragma once

#include <QString>

// A file that is to replace another must be on the disk before the rename, and the rename
// itself must reach the directory; otherwise a power cut could leave an empty or half file
// under the final name.
namespace DurableFile {
// Flushes the file's contents to the disk. False when the file cannot be opened or flushed.
bool sync(const QString& fileName);
// Puts `from` in the place of `to` in one step and flushes the directory.
bool replace(const QString& from, const QString& to);
// `copy` becomes a second name of `original` (a hard link), or a full copy where the file
// system has no links. An existing `copy` is replaced. False when neither works.
bool keepCopy(const QString& original, const QString& copy);
// Removes the file and the side files SQLite may have left beside it.
void removeWithSideFiles(const QString& fileName);
} // namespace DurableFile
