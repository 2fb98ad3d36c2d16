#pragma once

#include "core/result.h"

#include <QString>

struct SmtpAccount;

// The one mail server certificate the treasurer chose to trust, stored beside the mail
// settings (mailcertificaat.txt in the data directory) as the server's name and the
// fingerprint of its key. It applies to that server only; another server gets the normal
// certificate check again.
namespace TrustedMailCertificate {
inline constexpr const char* FileName = "mailcertificaat.txt";

// Puts the stored fingerprint into the account when it belongs to the account's server.
void applyTo(SmtpAccount& account, const QString& dataDirectory);
// Stores the fingerprint for the server (0600, replacing what was there).
Result store(const QString& dataDirectory, const QString& server, const QString& fingerprint);
} // namespace TrustedMailCertificate
