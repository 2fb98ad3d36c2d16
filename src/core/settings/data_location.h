#pragma once

#include <QString>

#include "core/result.h"

// Where the administrations lie must be said in full: the drive text is an absolute path
// (or empty for the root), the directory text starts with "/", and neither climbs out with
// "..". A drive that is not there (an unplugged stick) is reported as such, so the program
// never makes empty books in its place.
namespace DataLocation {
// Whether the drive text is usable and the drive exists.
Result checkDrive(const QString& driveText);
// Whether the directory text is usable below the drive.
Result checkDirectoryText(const QString& driveText, const QString& directoryText);
// The message for a folder or file the program may not write to.
QString readOnlyMessage(const QString& path, bool isDirectory);
} // namespace DataLocation
