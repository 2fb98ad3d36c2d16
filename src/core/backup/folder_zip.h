#pragma once

#include "core/result.h"

#include <QStringList>

// One zip file holding some files of a folder, for sending papers on by e-mail in one piece.
// The zip is written beside under a temporary name and put in place only when whole.
namespace FolderZip {
Result write(const QString& folder, const QStringList& fileNames, const QString& zipFile);
}
