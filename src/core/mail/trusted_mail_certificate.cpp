/*
 * Keeps the trusted fingerprint in a small file of two lines, server name then fingerprint. store
 * writes it through QSaveFile with private permissions, and applyTo copies it into an account only
 * when the first line names that account's server, compared without case.
 */
#include "core/mail/trusted_mail_certificate.h"

#include "core/mail/smtp_account.h"
#include "core/settings/private_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace TrustedMailCertificate {

namespace {
QString pathIn(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QString::fromLatin1(FileName));
}
} // namespace

void applyTo(SmtpAccount& account, const QString& dataDirectory)
{
    QFile file(pathIn(dataDirectory));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 1024 bytes are read. Example: "mail.club.nl\nAB:01:...\n" splits into three parts,
    // the last empty. A missing file, a single line or another server leaves trustedCertificate
    // unchanged.
    const QStringList parts = QString::fromUtf8(file.read(1024)).split(QLatin1Char('\n'));
    if (parts.size() >= 2 &&
        parts.at(0).trimmed().compare(account.server.trimmed(), Qt::CaseInsensitive) == 0)
        account.trustedCertificate = parts.at(1).trimmed();
}

Result store(const QString& dataDirectory, const QString& server, const QString& fingerprint)
{
    QSaveFile file(pathIn(dataDirectory));
    const QByteArray text =
        (server.trimmed() + QLatin1Char('\n') + fingerprint.trimmed() + QLatin1Char('\n')).toUtf8();
    // commit replaces the old file only when every step succeeded; on any failure the earlier file
    // stays as it was.
    if (!PrivateFiles::makeDirectory(dataDirectory) ||
        !PrivateFiles::open(file, QIODevice::WriteOnly) || file.write(text) != text.size() ||
        !file.commit())
        return Result::failure(
            QStringLiteral("Het vertrouwde certificaat kan niet worden bewaard in %1.")
                .arg(QDir::toNativeSeparators(file.fileName())));
    return Result::success();
}

} // namespace TrustedMailCertificate
