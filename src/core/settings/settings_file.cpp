/*
 * Moves one fixed-size settings record between a file and a byte buffer. read() either loads an
 * existing file through readExisting() or, for a missing file, hands back the defaults and stores
 * them with write(). write() makes the folder, writes a private temporary file through QSaveFile
 * and commits it in place. Failures become Dutch messages naming the native path and, through
 * describe(), the kind of file error.
 */
#include "core/settings/settings_file.h"

#include "core/settings/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Result SettingsFile::read(const QString& path, const QByteArray& defaults, QByteArray& bytes)
{
    // Cleared first, so any failure of readExisting() leaves it empty rather than holding part of
    // a record.
    bytes.clear();
    if (QFileInfo::exists(path))
        return readExisting(path, defaults.size(), bytes);
    bytes = defaults;
    const Result written = write(path, defaults);
    // A successful write reports createdNew; a failed one is returned as it is, with bytes already
    // holding the defaults.
    return written ? Result::createdNew() : written;
}

Result SettingsFile::readExisting(const QString& path, qint64 expectedSize, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Result::failure(
            QStringLiteral("Het instellingenbestand %1 kan niet worden gelezen (%2).")
                .arg(QDir::toNativeSeparators(path), describe(file.error())));
    }
    // Checked before reading anything: a 400-byte file where 416 are expected is reported with
    // both numbers.
    if (file.size() != expectedSize) {
        return Result::failure(
            QStringLiteral("Het instellingenbestand %1 heeft een onjuiste grootte (%2 bytes, "
                           "verwacht %3) en is niet gewijzigd.")
                .arg(QDir::toNativeSeparators(path))
                .arg(file.size())
                .arg(expectedSize));
    }
    const QByteArray content = file.read(expectedSize);
    // Still needed after the size check, since a short read reports the device error instead.
    if (content.size() != expectedSize) {
        return Result::failure(
            QStringLiteral("Het instellingenbestand %1 kan niet worden gelezen (%2).")
                .arg(QDir::toNativeSeparators(path), describe(file.error())));
    }
    bytes = content;
    return Result::success();
}

Result SettingsFile::write(const QString& path, const QByteArray& bytes)
{
    const QString directory = QFileInfo(path).absolutePath();
    if (!PrivateFiles::makeDirectory(directory)) {
        return Result::failure(
            QStringLiteral("De map %1 voor het instellingenbestand kan niet worden aangemaakt.")
                .arg(QDir::toNativeSeparators(directory)));
    }
    QSaveFile file(path);
    // Private before the first byte is written, and whatever rights an older file had.
    const bool written =
        PrivateFiles::open(file, QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (!written || !file.commit()) {
        // Taken before cancelWriting() discards the temporary file, so the message names the error
        // of the step that failed.
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return Result::failure(
            QStringLiteral("Het instellingenbestand %1 kan niet worden geschreven (%2).")
                .arg(QDir::toNativeSeparators(path), describe(error)));
    }
    return Result::success();
}

QString SettingsFile::describe(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("geen toegang");
    case QFileDevice::ReadError:
        return QStringLiteral("leesfout");
    case QFileDevice::WriteError:
        return QStringLiteral("schrijffout, is de schijf vol?");
    case QFileDevice::ResourceError:
        return QStringLiteral("onvoldoende ruimte of middelen");
    case QFileDevice::RenameError:
        return QStringLiteral("het nieuwe bestand kon niet op zijn plaats worden gezet");
    default:
        return QStringLiteral("het bestand kan niet worden geopend");
    }
}
