#pragma once

#include <QByteArray>

// Looks over a zip archive's directory before it is unpacked. The zip library trusts the
// sizes in the archive and reserves whatever they claim, so a damaged or hostile archive
// could make it ask for gigabytes; an archive passes only when every entry lies within the
// file and unpacks to a size a bank statement can have.
class ZipArchiveCheck
{
public:
    static bool isSound(const QByteArray& archive, qint64 maxEntryBytes);
};
