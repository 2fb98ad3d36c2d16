#pragma once

#include <QString>

struct MailAndLogoRecord;

// Where and as whom the mailing sends: the five mail settings plus the account's password,
// which is never stored with them.
struct SmtpAccount
{
    QString server;
    int port = 25;
    QString userId;
    QString password;
    QString senderAddress;
    QString senderName;
    // Certificates trusted besides the system's, such as a server's own; empty for none.
    QString extraCertificates;
    // The fingerprint of the one server key the treasurer chose to trust (a server with a
    // certificate of its own); empty for the normal certificate check.
    QString trustedCertificate;

    bool needsLogin() const { return !userId.trimmed().isEmpty(); }

    // The settings as the mailing uses them; false with a Dutch message in `error` when the
    // port is no whole number from 1 to 65535.
    static bool fromSettings(const MailAndLogoRecord& settings, SmtpAccount& account,
                             QString& error);
};
