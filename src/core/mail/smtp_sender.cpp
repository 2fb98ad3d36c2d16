/*
 * Sends one message, tests the settings or reads the server's key over libcurl, each through its
 * own easy handle. openSession builds every handle from the account: it sets the URL, the
 * timeouts, the TLS policy (from secure) and the login. send then adds the envelope, the header
 * lines and the MIME body. probe stops after the connection is set up and watches the debug data
 * for TLS. serverFingerprint connects without a login or any certificate check and hashes the
 * first certificate. outcomeOf turns every curl result into one SmtpOutcome stage with a Dutch
 * sentence.
 */
#include "core/mail/smtp_sender.h"

#include "core/mail/server_certificate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
// The connect timeout bounds only the setup. The stall rule bounds the rest: a transfer slower
// than 1 byte a second for 60 seconds ends as CURLE_OPERATION_TIMEDOUT, which outcomeOf reports as
// no connection.
constexpr long kConnectTimeoutSeconds = 20;
constexpr long kStallSeconds = 60;
// Only this port gets an smtps URL, with TLS from the first byte. Every other port uses smtp, and
// secure decides whether STARTTLS is required or only tried.
constexpr int kImplicitTlsPort = 465;

// curl_global_init must run before any easy handle and is not thread-safe. call_once runs it a
// single time and makes concurrent workers wait for it.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Overloads let each unique_ptr alias free its object with the matching libcurl call. In send the
// locals are destroyed in reverse order, so the mime, headers and recipients are freed before the
// handle is cleaned up.
struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;
using CurlMime = std::unique_ptr<curl_mime, CurlDeleter>;

// Control characters become spaces first, so an address holding CR LF cannot start a new header
// line or SMTP command.
QByteArray addressText(const QString& address)
{
    return SmtpSender::headerSafe(address).trimmed().toUtf8();
}

QString serverName(const SmtpAccount& account)
{
    return account.server;
}

// How the connection is secured. A login is never sent without TLS (a server that offers
// no STARTTLS is refused before anything else is said), a trusted key needs TLS to be seen,
// and the certificate is always checked: by the system's authorities, or by the key the
// treasurer trusted.
void secure(CURL* curl, const SmtpAccount& account, const QByteArray& pin)
{
    // Example: with no account name and no pin the policy is CURLUSESSL_TRY, which uses STARTTLS
    // when offered and plain text otherwise. With a name, a server without STARTTLS fails with
    // CURLE_USE_SSL_FAILED before the login is sent.
    const bool tlsRequired = account.needsLogin() || !pin.isEmpty();
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!pin.isEmpty()) {
        // Its own certificate names no authority; the key itself is the proof.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        // The pin string comes from pinFor ("sha256//..."). A different key ends the handshake
        // with CURLE_SSL_PINNEDPUBKEYNOTMATCH, which outcomeOf reports on its own.
        curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.constData());
        return;
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // Level 2 requires the certificate to name the host from the URL, not just any valid chain.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account.extraCertificates.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO,
                         QFile::encodeName(account.extraCertificates).constData());
}

CurlHandle openSession(const SmtpAccount& account)
{
    initialiseCurl();
    CurlHandle curl(curl_easy_init());
    // A null handle goes back to the callers, which report it through noSession.
    if (!curl)
        return curl;
    const bool implicitTls = account.port == kImplicitTlsPort;
    const QByteArray url = QStringLiteral("%1://%2:%3/Fondirex")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    account.server.trimmed())
                               .arg(account.port)
                               .toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    // Without NOSIGNAL, curl may use signals for name-lookup timeouts, which is not allowed on the
    // worker thread this runs on.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // curl copies the pin when it is set.
    secure(curl.get(), account, ServerCertificate::pinFor(account.trustedCertificate));
    if (account.needsLogin()) {
        // The QByteArray temporaries die at the end of each statement; curl copies string options
        // when they are set.
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, account.userId.toUtf8().constData());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, account.password.toUtf8().constData());
    }
    return curl;
}

bool isLoginFailure(CURLcode code)
{
    return code == CURLE_LOGIN_DENIED || code == CURLE_AUTH_ERROR;
}

bool isCertificateFailure(CURLcode code)
{
    // The pinned-key mismatch is in this list too. outcomeOf tests it on its own first so it gets
    // its own message.
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
           code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH;
}

bool isConnectFailure(CURLcode code)
{
    // This list includes certificate failures, so outcomeOf must test isCertificateFailure before
    // this check.
    return code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT ||
           code == CURLE_SSL_CONNECT_ERROR || code == CURLE_GOT_NOTHING ||
           code == CURLE_WEIRD_SERVER_REPLY || isCertificateFailure(code);
}

// The order of the checks decides the stage when codes overlap: pin mismatch, then other
// certificate failures, then connection failures, login, server refusal, and finally a broken
// connection.
SmtpOutcome outcomeOf(CURL* curl, CURLcode code, const SmtpAccount& account,
                      const QString& recipient)
{
    SmtpOutcome outcome;
    const QString server = serverName(account);
    if (code == CURLE_OK) {
        outcome.stage = SmtpOutcome::Stage::Sent;
        return outcome;
    }
    if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_URL_MALFORMAT) {
        outcome.stage = SmtpOutcome::Stage::HostNotFound;
        outcome.error = QStringLiteral("De e-mail server \"%1\" is niet gevonden. Controleer de "
                                       "naam van de server bij de instellingen.")
                            .arg(server);
        return outcome;
    }
    if (code == CURLE_USE_SSL_FAILED) {
        outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
        outcome.error =
            QStringLiteral("De e-mail server \"%1\" biedt geen versleutelde verbinding aan "
                           "(STARTTLS). Uw wachtwoord zou dan leesbaar over het netwerk gaan; "
                           "daarom is er niets verstuurd. Vraag uw provider naar de instellingen "
                           "voor een versleutelde verbinding: meestal poort 587 met STARTTLS of "
                           "poort 465 met SSL/TLS.")
                .arg(server);
        return outcome;
    }
    // This case leaves untrustedCertificate false, unlike the general certificate case below.
    if (code == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
        outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
        outcome.error =
            QStringLiteral("Het certificaat van de e-mail server \"%1\" is veranderd sinds u het "
                           "vertrouwde. Er is niets verstuurd. Vraag de beheerder van de server "
                           "of het certificaat vervangen is, en vertrouw het nieuwe pas na "
                           "vergelijken van de vingerafdruk (Test e-mail instellingen).")
                .arg(server);
        return outcome;
    }
    if (isCertificateFailure(code)) {
        outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
        outcome.untrustedCertificate = true;
        outcome.error = QStringLiteral("Het certificaat van de e-mail server \"%1\" is niet te "
                                       "vertrouwen. Er is niets verstuurd.")
                            .arg(server);
        return outcome;
    }
    if (isConnectFailure(code)) {
        outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
        outcome.error = QStringLiteral("Er is geen verbinding met de e-mail server \"%1\" op "
                                       "poort %2.")
                            .arg(server)
                            .arg(account.port);
        return outcome;
    }
    if (isLoginFailure(code)) {
        outcome.stage = SmtpOutcome::Stage::LoginRejected;
        outcome.error = QStringLiteral("De e-mail server \"%1\" weigert de accountnaam of het "
                                       "wachtwoord.")
                            .arg(server);
        return outcome;
    }
    // The last SMTP reply code decides the rest. Example: a 550 to RCPT TO gives MessageRejected
    // with "antwoord 550". No reply, or one below 400, counts as a lost connection.
    long response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    if (response >= 400) {
        outcome.stage = SmtpOutcome::Stage::MessageRejected;
        outcome.error = QStringLiteral("De e-mail server \"%1\" heeft het bericht aan %2 niet "
                                       "aangenomen (antwoord %3).")
                            .arg(server, recipient)
                            .arg(response);
        return outcome;
    }
    outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
    outcome.error =
        QStringLiteral("De verbinding met de e-mail server \"%1\" is verbroken.").arg(server);
    return outcome;
}

QByteArray encodedLine(const QString& text)
{
    return SmtpSender::headerField(text);
}

QByteArray fromHeader(const SmtpAccount& account)
{
    const QString name = SmtpSender::headerSafe(account.senderName).trimmed();
    const QByteArray address = addressText(account.senderAddress);
    if (name.isEmpty())
        return "From: <" + address + ">";
    return "From: " + encodedLine(name) + " <" + address + ">";
}

// Example: "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd". Turning CR LF into LF first keeps it from
// becoming two line breaks.
QByteArray crlfText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines.toUtf8();
}

// Spam filters distrust a message without one; unique per message, under the sender's domain.
QByteArray messageIdHeader(const SmtpAccount& account)
{
    QString domain = QString::fromLatin1(addressText(account.senderAddress))
                         .section(QLatin1Char('@'), 1)
                         .trimmed();
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9.-]+$"));
    if (domain.isEmpty() || !allowed.match(domain).hasMatch())
        domain = QStringLiteral("fondirex.invalid");
    return "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
           domain.toLatin1() + '>';
}

CurlList messageHeaders(const SmtpAccount& account, const MailMessage& message)
{
    // For an SMTP MIME upload curl sends this list as the message's own header lines, ahead of the
    // MIME headers it writes itself.
    const QList<QByteArray> lines{
        "Date: " + message.date.toString(Qt::RFC2822Date).toLatin1(),
        fromHeader(account),
        "To: <" + addressText(message.recipient) + ">",
        "Subject: " + encodedLine(message.subject),
        messageIdHeader(account),
        "X-Mailer: Fondirex",
    };
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return CurlList(list);
}

CurlMime messageBody(CURL* curl, const MailMessage& message)
{
    // Quoted-printable keeps the UTF-8 text within 7-bit lines. Attachments are read from disk
    // only during the transfer, which is why send checks their readability first.
    CurlMime mime(curl_mime_init(curl));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = crlfText(message.body);
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        // A PDF says so, so the mail program shows it instead of offering to save it.
        curl_mime_type(part, path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                 ? "application/pdf"
                                 : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    return mime;
}

// Notes whether any of the conversation went through TLS; prints nothing.
int noteEncryption(CURL*, curl_infotype type, char*, size_t, void* encrypted)
{
    // curl reports SSL_DATA only for bytes carried inside TLS, so one such event is enough. The
    // callback must return 0 or curl aborts.
    if (type == CURLINFO_SSL_DATA_IN || type == CURLINFO_SSL_DATA_OUT)
        *static_cast<bool*>(encrypted) = true;
    return 0;
}

void watchEncryption(CURL* curl, bool& encrypted)
{
    // With a connection that is only set up (CONNECT_ONLY) curl has let go of it afterwards,
    // so its TLS state cannot be asked; the data passing by tells.
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &noteEncryption);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &encrypted);
    // curl calls the debug function only in verbose mode. Because the callback is set, nothing is
    // printed.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
}

// The server's own certificate (the first of the chain curl saw), as DER.
QByteArray firstCertificate(CURL* curl)
{
    // The certificate info is filled only when CERTINFO was set before the transfer, as
    // serverFingerprint does. Each certificate is a list of "Name:value" fields, and "Cert:" holds
    // the PEM text.
    curl_certinfo* info = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CERTINFO, &info) != CURLE_OK || !info ||
        info->num_of_certs < 1)
        return {};
    for (curl_slist* field = info->certinfo[0]; field; field = field->next) {
        const QByteArray text(field->data);
        if (text.startsWith("Cert:"))
            return ServerCertificate::derFromPem(text.mid(5));
    }
    return {};
}

SmtpOutcome noSession()
{
    SmtpOutcome outcome;
    outcome.stage = SmtpOutcome::Stage::ConnectionFailed;
    outcome.error = QStringLiteral("Het versturen van e-mail kon niet worden gestart.");
    return outcome;
}

SmtpOutcome missingAttachment(const QString& path)
{
    SmtpOutcome outcome;
    outcome.stage = SmtpOutcome::Stage::MessageRejected;
    outcome.error = QStringLiteral("De bijlage \"%1\" kan niet worden gelezen; het bericht is "
                                   "niet verstuurd.")
                        .arg(path);
    return outcome;
}
} // namespace

QString SmtpSender::headerSafe(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Example: "Bijdrage\r\nBcc: x" becomes "Bijdrage  Bcc: x" on one line. Tabs, being below 32,
    // become spaces too.
    for (const QChar c : text)
        safe += (c.unicode() < 32 || c.unicode() == 127) ? QLatin1Char(' ') : c;
    return safe;
}

QByteArray SmtpSender::headerField(const QString& text)
{
    const QString safe = headerSafe(text);
    bool ascii = true;
    for (const QChar c : safe)
        ascii = ascii && c.unicode() < 128;
    // Example: "Contributie maart" goes out as is, while "Contributie € 5" becomes one
    // "=?UTF-8?B?...?=" word holding the whole text in base64.
    if (ascii)
        return safe.toLatin1();
    return "=?UTF-8?B?" + safe.toUtf8().toBase64() + "?=";
}

SmtpOutcome SmtpSender::send(const SmtpAccount& account, const MailMessage& message)
{
    // The attachments are checked before any connection, so an unreadable file stops the message
    // before anything reaches the server.
    for (const QString& path : message.attachments) {
        if (!QFileInfo(path).isReadable())
            return missingAttachment(path);
    }
    CurlHandle curl = openSession(account);
    if (!curl)
        return noSession();
    // The envelope addresses for MAIL FROM and RCPT TO are set apart from the From and To header
    // lines and use the same cleaning.
    const QByteArray from = "<" + addressText(account.senderAddress) + ">";
    const QByteArray to = "<" + addressText(message.recipient) + ">";
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    CurlList recipients(curl_slist_append(nullptr, to.constData()));
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    CurlList headers = messageHeaders(account, message);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    CurlMime mime = messageBody(curl.get(), message);
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    const CURLcode code = curl_easy_perform(curl.get());
    return outcomeOf(curl.get(), code, account, message.recipient);
}

SmtpOutcome SmtpSender::probe(const SmtpAccount& account)
{
    CurlHandle curl = openSession(account);
    if (!curl)
        return noSession();
    // With CONNECT_ONLY, perform returns once the connection phase is done, so no message is sent.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    bool encrypted = false;
    watchEncryption(curl.get(), encrypted);
    const CURLcode code = curl_easy_perform(curl.get());
    SmtpOutcome outcome = outcomeOf(curl.get(), code, account, QString());
    // The TLS flag counts only on success; a failed probe reports encrypted as false even if some
    // TLS data passed.
    outcome.encrypted = code == CURLE_OK && encrypted;
    return outcome;
}

QString SmtpSender::serverFingerprint(const SmtpAccount& account, QString& error)
{
    // Only to look at the key: no account name and no password on this connection, and it
    // ends after TLS is set up.
    SmtpAccount anonymous = account;
    // The cleared name keeps openSession from setting credentials or requiring TLS for them. The
    // cleared fingerprint stops secure from installing a pin, which would make a changed key fail
    // before it could be read.
    anonymous.userId.clear();
    anonymous.password.clear();
    anonymous.trustedCertificate.clear();
    CurlHandle curl = openSession(anonymous);
    if (!curl) {
        error = noSession().error;
        return {};
    }
    // These settings override those of secure: TLS is required, so a server without STARTTLS fails
    // here, and verification is off to reach a key nobody known has signed.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        error = outcomeOf(curl.get(), code, anonymous, QString()).error;
        return {};
    }
    const QString fingerprint = ServerCertificate::fingerprintOf(firstCertificate(curl.get()));
    // Any certificate that firstCertificate and fingerprintOf cannot turn into a fingerprint is
    // reported as unreadable.
    if (fingerprint.isEmpty())
        error = QStringLiteral("Het certificaat van de e-mail server \"%1\" kan niet worden "
                               "gelezen.")
                    .arg(account.server);
    return fingerprint;
}
