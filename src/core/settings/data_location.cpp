/*
 * Checks the drive and directory texts of the data location and builds the Dutch message for each
 * refusal. checkDrive requires an absolute or empty drive with no ".." segment, and a folder that
 * exists. checkDirectoryText applies the same text rules to the directory but does not look at the
 * disk.
 */
#include "core/settings/data_location.h"

#include <QFileInfo>
#include <QStringList>

namespace DataLocation {

namespace {
bool climbs(const QString& path)
{
    // Only a whole ".." segment counts: "/a/..b" passes, while "/a/../b" does not.
    return path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QString notAbsolute(const QString& path)
{
    return QStringLiteral("De locatie \"%1\" is geen volledig pad. Geef een pad op dat met / "
                          "begint.")
        .arg(path);
}

QString climbing(const QString& path)
{
    return QStringLiteral("De locatie \"%1\" bevat \"..\". Geef het pad op zonder \"..\".")
        .arg(path);
}
} // namespace

Result checkDrive(const QString& driveText)
{
    if (!driveText.isEmpty() && !driveText.startsWith(QLatin1Char('/')))
        return Result::failure(notAbsolute(driveText));
    if (climbs(driveText))
        return Result::failure(climbing(driveText));
    // An empty drive means the root, so "/" is what is checked on disk.
    const QString drive = driveText.isEmpty() ? QStringLiteral("/") : driveText;
    if (!QFileInfo(drive).isDir())
        return Result::failure(
            QStringLiteral("De map %1 bestaat niet. Is de schijf aangesloten?").arg(drive));
    return Result::success();
}

Result checkDirectoryText(const QString& driveText, const QString& directoryText)
{
    // Messages name drive and directory joined, as the whole path the user sees.
    const QString whole = driveText + directoryText;
    if (!directoryText.startsWith(QLatin1Char('/')))
        return Result::failure(notAbsolute(whole));
    if (climbs(directoryText))
        return Result::failure(climbing(whole));
    return Result::success();
}

QString readOnlyMessage(const QString& path, bool isDirectory)
{
    const QString what = isDirectory ? QStringLiteral("De map %1 is alleen-lezen")
                                     : QStringLiteral("Het bestand %1 is alleen-lezen");
    return (what + QStringLiteral(": de administratie kan daar niet worden bijgewerkt. Geef "
                                  "uzelf schrijfrechten of zet de administratie op een "
                                  "schrijfbare schijf."))
        .arg(path);
}

} // namespace DataLocation
