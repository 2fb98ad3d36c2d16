#pragma once

#include <QByteArray>
#include <QString>

#include "core/result.h"

// Writes an export in one go through a temporary file, so a failed write never leaves half
// a file under the chosen name.
class ExportFile
{
public:
    static Result write(const QString& fileName, const QByteArray& contents);
};
