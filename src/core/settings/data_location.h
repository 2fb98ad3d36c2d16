#pragma once

#include <QString>

// Where the administrations lie must be said in full: the drive text is an absolute path
// (or empty for the root), the directory text starts with "/", and neither climbs out with
// "..". A drive that is not there (an unplugged stick) is reported as such, so the program
// never makes empty books in its place.
namespace DataLocation {
// Empty when the drive text is usable and the drive exists, else the Dutch message.
QString checkDrive(const QString& driveText);
// Empty when the directory text is usable below the drive, else the Dutch message.
QString checkDirectoryText(const QString& driveText, const QString& directoryText);
// The message for a folder or file the program may not write to.
QString readOnlyMessage(const QString& path, bool isDirectory);
} // namespace DataLocation
