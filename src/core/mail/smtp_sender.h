#pragma once

#include "core/mail/mail_message.h"
#include "core/mail/smtp_account.h"
#include "core/mail/smtp_outcome.h"

#include <QByteArray>

// One SMTP conversation through libcurl: connect, STARTTLS whenever the server offers it
// (implicit TLS on port 465), log in when the account has a name, send, disconnect. With a
// login TLS is required: the password never travels in clear. The server's certificate is
// checked, or its key compared with the one the treasurer trusted. Blocking: the mailing
// calls it from a worker thread.
class SmtpSender
{
public:
    static SmtpOutcome send(const SmtpAccount& account, const MailMessage& message);
    // Connects and logs in without sending, to test the settings; tells whether the
    // connection was encrypted.
    static SmtpOutcome probe(const SmtpAccount& account);
    // The fingerprint of the server's key, read over a connection that checks nothing and so
    // carries no account name or password; empty with `error` set when it cannot be read.
    static QString serverFingerprint(const SmtpAccount& account, QString& error);

    // The header lines and the text part as the message carries them; for the tests.
    static QByteArray headerField(const QString& text);
    // Leaves out what must never reach a header: CR, LF and other control characters.
    static QString headerSafe(const QString& text);
};
