/*
 * Turns a typed template name into the path it is saved under, and reports the completed name
 * through `shownName` when one is given.
 */
#include "core/mail/current_template.h"

#include <QDir>
#include <QFileInfo>

QString CurrentTemplate::savePath(const QString& typed, const QString& directory,
                                  QString* shownName)
{
    QString name = typed.trimmed();
    // Only the last path component is checked, so "brieven.v2/welkom" still gets ".rtf" added.
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += QStringLiteral(".rtf");
    if (shownName)
        *shownName = name;
    return QFileInfo(name).isAbsolute() ? name : QDir(directory).filePath(name);
}
