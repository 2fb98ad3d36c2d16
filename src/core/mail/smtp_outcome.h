#pragma once

#include <QString>

// How far one conversation with the SMTP server got, and why it stopped. The windows turn
// it into their status lights.
struct SmtpOutcome
{
    enum class Stage
    {
        HostNotFound,     // the server's name could not be resolved
        ConnectionFailed, // found, but no connection (refused, timed out, TLS failed)
        LoginRejected,    // connected, but the account name or password was refused
        MessageRejected,  // logged in, but the server refused the sender, recipient or text
        Sent,             // the server accepted the message (or, for a probe, the login)
    };

    Stage stage = Stage::HostNotFound;
    QString error; // a Dutch sentence, empty when sent
    // The server's certificate is signed by nobody the system knows: its key may be trusted
    // by its fingerprint (SmtpSender::serverFingerprint).
    bool untrustedCertificate = false;
    // The conversation ran over TLS; without a login a server may go without it.
    bool encrypted = false;

    bool sent() const { return stage == Stage::Sent; }
    bool hostFound() const { return stage != Stage::HostNotFound; }
    bool connected() const { return stage >= Stage::LoginRejected; }
};
