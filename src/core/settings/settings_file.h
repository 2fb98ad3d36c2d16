#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Reading and writing one settings file of exactly one fixed-size record.
class SettingsFile
{
public:
    // Reads the record at `path` into `bytes`; its size must be the size of `defaults`.
    // A missing file is written with `defaults`, which `bytes` then holds (even when that
    // write fails, since they are still the right values). A file of another size is
    // reported and left untouched: overwriting it would lose whatever it holds.
    static Result read(const QString& path, const QByteArray& defaults, QByteArray& bytes);

    // Writes the record to a temporary file beside `path` and renames it over `path`, so a
    // crash leaves either the old or the new record, never a mix. Creates the directory when
    // it does not exist yet. The file is for its owner only (0600), the directory too (0700).
    static Result write(const QString& path, const QByteArray& bytes);

    // Reads the record at `path` when it is there and of `expectedSize` bytes; writes nothing.
    static Result readExisting(const QString& path, qint64 expectedSize, QByteArray& bytes);

private:
    static QString describe(QFileDevice::FileError error);
};
