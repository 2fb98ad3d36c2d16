/*
 * Drives a mailing and single SMTP sends against a FakeSmtpServer that each test starts on
 * 127.0.0.1. Each test then checks what the server received, what the mail log table holds and
 * which stage each outcome reports. The helper mail() wires a MailingRun over the member table,
 * the log table and an editor, collects every messageDone in a Run, can call stop() after a set
 * count and waits for finished. optionsFor() gives the account and subject the tests start from,
 * and the tests change it into failing, TLS or login cases. initTestCase runs before every test,
 * so its password store setting holds throughout.
 */
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "core/mail/mail_password_store.h"
#include "core/mail/mailing_run.h"
#include "core/mail/server_certificate.h"
#include "core/mail/smtp_sender.h"
#include "core/mail/trusted_mail_certificate.h"
#include "core/store/table.h"
#include "support/fake_smtp_server.h"
#include "support/temp_administration.h"

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A port on 127.0.0.1 that nobody listens on: bound once to learn a free number, then let go.
int closedPort()
{
    // Port 0 in the zeroed address lets bind pick a free port, and getsockname reads back the
    // chosen one. After close nothing listens there, so a connection to it is refused, which the
    // refused-connection row relies on.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    // sin_port is in network byte order; ntohs turns it into the host number the account expects.
    return ntohs(address.sin_port);
}
} // namespace

// The mailing against a real SMTP server on 127.0.0.1 that each test starts itself.
class TestMailingSmtp : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so setUseSecretStore(false) is in force for all of them.
    void initTestCase() { MailPasswordStore::setUseSecretStore(false); }
    void mailsEveryMemberWithAnAddress();
    void attachmentsArriveByteForByte();
    void failuresLightTheirLampAndKeepTheLog_data();
    void failuresLightTheirLampAndKeepTheLog();
    void startTlsWithLoginAgainstATrustedServer();
    void untrustedCertificateSendsNothing();
    void stopEndsAfterTheCurrentMessage();
    void headersNeverCarryLineBreaks();
    void loginNeverTravelsUnencrypted_data();
    void loginNeverTravelsUnencrypted();
    void probeTellsWhetherTheConnectionIsEncrypted();
    void ownCertificateIsTrustedByItsKeyUntilItChanges();

private:
    // What mail() collected: numbers and outcomes grow together, one entry per messageDone, in the
    // order the members were mailed.
    struct Run
    {
        QList<int> numbers;
        QList<SmtpOutcome> outcomes;
        // Starts as a failure, so a run that could not start or never reported finished reads as
        // failed without further checks.
        Result result = Result::failure(QStringLiteral("niet klaar"));
    };
    static void addMember(Table& members, const QString& name, const QString& first,
                          const QString& email);
    static Run mail(TempAdministration& adm, QTextDocument& editor,
                    const MailingRun::Options& options, int stopAfter = 0);
    static MailingRun::Options optionsFor(int port);
};

// A failing QVERIFY here returns from this helper only, but still marks the calling test failed;
// post() writes the record after its three fields are set.
void TestMailingSmtp::addMember(Table& members, const QString& name, const QString& first,
                                const QString& email)
{
    QVERIFY(members.append());
    QVERIFY(members.setValue(QStringLiteral("Naam"), name));
    QVERIFY(members.setValue(QStringLiteral("Voornaam"), first));
    QVERIFY(members.setValue(QStringLiteral("Email"), email));
    QVERIFY(members.post());
}

// A zero delay lets messages follow each other at once; the non-ASCII sender name is why the From
// header is checked for an encoded word.
MailingRun::Options TestMailingSmtp::optionsFor(int port)
{
    MailingRun::Options options;
    options.account.server = QStringLiteral("127.0.0.1");
    options.account.port = port;
    options.account.senderAddress = QStringLiteral("penningmeester@vereniging.nl");
    options.account.senderName = QStringLiteral("Penningmeester Zoë");
    options.subject = QStringLiteral("verenigingsbericht");
    options.delayMs = 0;
    return options;
}

// Runs one MailingRun to its end and returns what it reported; with stopAfter above 0 it calls
// stop() once that many messages are done.
TestMailingSmtp::Run TestMailingSmtp::mail(TempAdministration& adm, QTextDocument& editor,
                                           const MailingRun::Options& options, int stopAfter)
{
    Run run;
    MailingRun mailing(adm.data.ledentabel, adm.data.mailtjestabel, editor);
    // The lambda captures run, stopAfter and mailing by reference; mailing is also the
    // connection's context and is destroyed at the end of this function, so the lambda never
    // outlives them. With stopAfter 1, stop() is called inside the first messageDone.
    connect(&mailing, &MailingRun::messageDone, &mailing,
            [&](int number, const SmtpOutcome& outcome) {
                run.numbers << number;
                run.outcomes << outcome;
                if (stopAfter && run.numbers.size() == stopAfter)
                    mailing.stop();
            });
    // The spy exists before start(), so a finished emitted during start() is still caught.
    QSignalSpy finished(&mailing, &MailingRun::finished);
    // A run that does not start leaves the default failed result and empty lists.
    if (!mailing.start(options))
        return run;
    // If finished already came during start(), there is nothing to wait for; otherwise the event
    // loop runs for up to 60 seconds, and a timeout keeps the default failed result.
    if (finished.isEmpty() && !finished.wait(60000))
        return run;
    // The first argument of the first finished emission carries the run's Result.
    run.result = finished.first().first().value<Result>();
    return run;
}

// The middle member has no address, so only members 1 and 3 are mailed and reported. Bodies are
// quoted-printable UTF-8: ë is the bytes C3 AB, so Zoë arrives as Zo=C3=AB, with <voornaam> and
// <naam> filled in per member.
void TestMailingSmtp::mailsEveryMemberWithAnAddress()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    TempAdministration adm;
    addMember(adm.data.ledentabel, QStringLiteral("Bakker"), QStringLiteral("Zoë"),
              QStringLiteral("zoe@example.nl"));
    addMember(adm.data.ledentabel, QStringLiteral("Dijkstra"), QStringLiteral("Jan"), QString());
    addMember(adm.data.ledentabel, QStringLiteral("Éénhoorn"), QStringLiteral("Jürgen"),
              QStringLiteral("jurgen@example.nl"));
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Beste <voornaam> <naam>,\nTot ziens."));
    const Run run = mail(adm, editor, optionsFor(server.port()));
    QVERIFY2(run.result.ok, qPrintable(run.result.error));
    QCOMPARE(run.numbers, (QList<int>{1, 3}));
    const QList<QByteArray> messages = server.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages[0].contains("To: <zoe@example.nl>"));
    QVERIFY(messages[0].contains("charset=UTF-8"));
    QVERIFY(messages[0].contains("Beste Zo=C3=AB Bakker,"));
    QVERIFY(messages[1].contains("Beste J=C3=BCrgen =C3=89=C3=A9nhoorn,"));
    QVERIFY(messages[0].contains("Subject: verenigingsbericht"));
    QVERIFY(messages[0].contains("From: =?UTF-8?B?"));
    // Each sent message leaves one log record holding the address, the member's name, the
    // filled-in text and today's date; the first record is the first member mailed.
    Table& log = adm.data.mailtjestabel;
    QCOMPARE(log.recordCount(), 2);
    QVERIFY(log.first());
    QCOMPARE(log.asString(QStringLiteral("Madres")), QStringLiteral("zoe@example.nl"));
    QCOMPARE(log.asString(QStringLiteral("Mnaam")), QStringLiteral("Bakker"));
    QCOMPARE(log.asString(QStringLiteral("Mmail")),
             QStringLiteral("Beste Zoë Bakker,\nTot ziens."));
    QCOMPARE(log.asDate(QStringLiteral("Datum")), QDate::currentDate());
    // The editor still holds the placeholders after the run, so the filling in does not write back
    // into it.
    QCOMPARE(editor.toPlainText(), QStringLiteral("Beste <voornaam> <naam>,\nTot ziens."));
}

// 70000 bytes of i*7 mod 256: since 7 and 256 share no factor, each run of 256 values holds every
// byte from 0 to 255, so the attachment carries zero, CR and LF bytes too.
void TestMailingSmtp::attachmentsArriveByteForByte()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    TempAdministration adm;
    addMember(adm.data.ledentabel, QStringLiteral("Bakker"), QString(), QStringLiteral("a@b.nl"));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i * 7 % 256));
    // The space in the file name must survive in the quoted filename parameter the test searches
    // for.
    const QString path = adm.dir.filePath(QStringLiteral("jaarverslag 2025.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    MailingRun::Options options = optionsFor(server.port());
    options.attachments = {path};
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Zie bijlage"));
    const Run run = mail(adm, editor, options);
    QVERIFY2(run.result.ok, qPrintable(run.result.error));
    const QList<QByteArray> messages = server.messages();
    QCOMPARE(messages.size(), 1);
    const QByteArray message = messages.first();
    const int name = message.indexOf("filename=\"jaarverslag 2025.pdf\"");
    QVERIFY(name > 0);
    // The encoded attachment begins after the blank line that follows its filename header and ends
    // before the CRLF that opens the next boundary line; fromBase64's default mode skips the line
    // breaks inside.
    const int start = message.indexOf("\r\n\r\n", name) + 4;
    const int end = message.indexOf("\r\n--", start);
    QCOMPARE(QByteArray::fromBase64(message.mid(start, end - start)), bytes);
}

// Each row names how the run should fail and the stage the last outcome must report.
void TestMailingSmtp::failuresLightTheirLampAndKeepTheLog_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("stage");
    QTest::newRow("unknown host") << "host" << int(SmtpOutcome::Stage::HostNotFound);
    QTest::newRow("refused connection") << "refused" << int(SmtpOutcome::Stage::ConnectionFailed);
    QTest::newRow("rejected login") << "login" << int(SmtpOutcome::Stage::LoginRejected);
    QTest::newRow("rejected recipient") << "recipient" << int(SmtpOutcome::Stage::MessageRejected);
}

void TestMailingSmtp::failuresLightTheirLampAndKeepTheLog()
{
    QFETCH(QString, failure);
    QFETCH(int, stage);
    QTemporaryDir certificates;
    const QString certificate = certificates.filePath(QStringLiteral("server.pem"));
    const QString key = certificates.filePath(QStringLiteral("key.pem"));
    QStringList serverOptions{QStringLiteral("--reject"), QStringLiteral("weg@example.nl")};
    if (failure == QLatin1String("login")) {
        QVERIFY(FakeSmtpServer::makeCertificate(certificate, key));
        serverOptions << QStringLiteral("--tls") << certificate << key << QStringLiteral("--login")
                      << QStringLiteral("kas") << QStringLiteral("geheim");
    }
    FakeSmtpServer server(serverOptions);
    QVERIFY(server.port());
    TempAdministration adm;
    addMember(adm.data.ledentabel, QStringLiteral("Albers"), QString(), QStringLiteral("a@b.nl"));
    addMember(adm.data.ledentabel, QStringLiteral("Bos"), QString(),
              QStringLiteral("weg@example.nl"));
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Beste <naam>"));
    MailingRun::Options options = optionsFor(server.port());
    // The recipient case fails at the second member, after the first was logged.
    const bool atSecond = failure == QLatin1String("recipient");
    if (failure == QLatin1String("host"))
        options.account.server = QStringLiteral("geen-server.invalid");
    if (failure == QLatin1String("refused"))
        options.account.port = closedPort();
    if (failure == QLatin1String("login")) {
        options.account.server = QStringLiteral("localhost");
        // The generated certificate is given as an extra trusted one, so the TLS step passes and
        // the failure comes at the login.
        options.account.extraCertificates = certificate;
        options.account.userId = QStringLiteral("kas");
        options.account.password = QStringLiteral("fout");
    }
    const Run run = mail(adm, editor, options);
    QVERIFY(!run.result.ok);
    QVERIFY(!run.result.error.isEmpty());
    // The stage is compared on the last outcome, the one of the member where the run stopped.
    QCOMPARE(int(run.outcomes.last().stage), stage);
    QCOMPARE(run.numbers.size(), atSecond ? 2 : 1);
    QCOMPARE(adm.data.mailtjestabel.recordCount(), atSecond ? 1 : 0);
    QCOMPARE(editor.toPlainText(), QStringLiteral("Beste <naam>"));
}

// Before the mailing itself is tried, probe() on the same account must report stage Sent.
void TestMailingSmtp::startTlsWithLoginAgainstATrustedServer()
{
    QTemporaryDir certificates;
    const QString certificate = certificates.filePath(QStringLiteral("server.pem"));
    const QString key = certificates.filePath(QStringLiteral("key.pem"));
    QVERIFY(FakeSmtpServer::makeCertificate(certificate, key));
    FakeSmtpServer server({QStringLiteral("--tls"), certificate, key, QStringLiteral("--login"),
                           QStringLiteral("kas"), QStringLiteral("geheim")});
    QVERIFY(server.port());
    TempAdministration adm;
    addMember(adm.data.ledentabel, QStringLiteral("Albers"), QString(), QStringLiteral("a@b.nl"));
    MailingRun::Options options = optionsFor(server.port());
    options.account.server = QStringLiteral("localhost");
    options.account.extraCertificates = certificate;
    options.account.userId = QStringLiteral("kas");
    options.account.password = QStringLiteral("geheim");
    QCOMPARE(int(SmtpSender::probe(options.account).stage), int(SmtpOutcome::Stage::Sent));
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Beste <naam>"));
    const Run run = mail(adm, editor, options);
    QVERIFY2(run.result.ok, qPrintable(run.result.error));
    QCOMPARE(server.messages().size(), 1);
    QCOMPARE(adm.data.mailtjestabel.recordCount(), 1);
}

// Without extraCertificates the self-made certificate is not trusted. send() fails at
// ConnectionFailed with an error naming the certificate and the host, and the server receives no
// message.
void TestMailingSmtp::untrustedCertificateSendsNothing()
{
    QTemporaryDir certificates;
    const QString certificate = certificates.filePath(QStringLiteral("server.pem"));
    const QString key = certificates.filePath(QStringLiteral("key.pem"));
    QVERIFY(FakeSmtpServer::makeCertificate(certificate, key));
    FakeSmtpServer server({QStringLiteral("--tls"), certificate, key});
    QVERIFY(server.port());
    SmtpAccount account = optionsFor(server.port()).account;
    account.server = QStringLiteral("localhost");
    MailMessage message;
    message.recipient = QStringLiteral("a@b.nl");
    const SmtpOutcome outcome = SmtpSender::send(account, message);
    QCOMPARE(int(outcome.stage), int(SmtpOutcome::Stage::ConnectionFailed));
    QVERIFY2(outcome.error.contains(QStringLiteral("certificaat")), qPrintable(outcome.error));
    QVERIFY(outcome.error.contains(QStringLiteral("localhost")));
    QCOMPARE(server.messages().size(), 0);
}

// With stopAfter 1 the run stops inside the first messageDone. The result is still ok, and members
// B to E get no message and no log record.
void TestMailingSmtp::stopEndsAfterTheCurrentMessage()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    TempAdministration adm;
    for (const char* name : {"A", "B", "C", "D", "E"})
        addMember(adm.data.ledentabel, QString::fromLatin1(name), QString(),
                  QStringLiteral("%1@example.nl").arg(QLatin1String(name)));
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Hallo <naam>"));
    const Run run = mail(adm, editor, optionsFor(server.port()), 1);
    QVERIFY(run.result.ok);
    QCOMPARE(run.numbers, QList<int>{1});
    QCOMPARE(server.messages().size(), 1);
    QCOMPARE(adm.data.mailtjestabel.recordCount(), 1);
    QCOMPARE(editor.toPlainText(), QStringLiteral("Hallo <naam>"));
}

// A CR LF in the sender name or subject must not start a new header. In the subject, each of the
// two characters turns into a space, giving the two spaces before Bcc.
void TestMailingSmtp::headersNeverCarryLineBreaks()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    MailingRun::Options options = optionsFor(server.port());
    options.account.senderName = QStringLiteral("Kas\r\nBcc: x@y.nl");
    MailMessage message;
    message.recipient = QStringLiteral("a@b.nl");
    message.subject = QStringLiteral("Hallo\r\nBcc: spion@example.nl");
    QVERIFY(SmtpSender::send(options.account, message).sent());
    const QByteArray received = server.messages().value(0);
    QVERIFY(received.contains("Subject: Hallo  Bcc: spion@example.nl"));
    // No line of the received message may begin with Bcc, from either field.
    QVERIFY(!received.contains("\r\nBcc:"));
}

// Runs the same check through probe() and through send().
void TestMailingSmtp::loginNeverTravelsUnencrypted_data()
{
    QTest::addColumn<bool>("probe");
    QTest::newRow("test connection") << true;
    QTest::newRow("sending a message") << false;
}

void TestMailingSmtp::loginNeverTravelsUnencrypted()
{
    QFETCH(bool, probe);
    // A server that offers AUTH without STARTTLS, as a misconfigured or hostile one does.
    FakeSmtpServer server(
        {QStringLiteral("--login"), QStringLiteral("kas"), QStringLiteral("geheim")});
    QVERIFY(server.port());
    SmtpAccount account = optionsFor(server.port()).account;
    account.userId = QStringLiteral("kas");
    account.password = QStringLiteral("geheim");
    MailMessage message;
    message.recipient = QStringLiteral("a@b.nl");
    const SmtpOutcome outcome =
        probe ? SmtpSender::probe(account) : SmtpSender::send(account, message);
    // Both paths stop at ConnectionFailed with an error about STARTTLS, and the server's authLog
    // stays empty: no name or password was sent.
    QCOMPARE(int(outcome.stage), int(SmtpOutcome::Stage::ConnectionFailed));
    QVERIFY2(outcome.error.contains(QStringLiteral("STARTTLS")), qPrintable(outcome.error));
    QVERIFY(outcome.error.contains(QStringLiteral("Vraag uw provider")));
    QCOMPARE(server.authLog(), QByteArray());
    QCOMPARE(server.messages().size(), 0);
}

// Both probes must succeed. probe() reports encrypted false over the plain server, and true once
// the TLS server's certificate is trusted through extraCertificates.
void TestMailingSmtp::probeTellsWhetherTheConnectionIsEncrypted()
{
    TestCertificate own;
    QVERIFY(own.made);
    FakeSmtpServer plain;
    FakeSmtpServer tls(own.tlsOptions());
    QVERIFY(plain.port() && tls.port());
    SmtpAccount account = optionsFor(plain.port()).account;
    SmtpOutcome outcome = SmtpSender::probe(account);
    QVERIFY2(outcome.sent(), qPrintable(outcome.error));
    QVERIFY(!outcome.encrypted);
    account.port = tls.port();
    // The server becomes localhost for the TLS probe, as in the other tests that check the
    // certificate.
    account.server = QStringLiteral("localhost");
    account.extraCertificates = own.certificate;
    outcome = SmtpSender::probe(account);
    QVERIFY2(outcome.sent(), qPrintable(outcome.error));
    QVERIFY(outcome.encrypted);
}

void TestMailingSmtp::ownCertificateIsTrustedByItsKeyUntilItChanges()
{
    TestCertificate own;
    QVERIFY(own.made);
    const QStringList login{QStringLiteral("--login"), QStringLiteral("kas"),
                            QStringLiteral("geheim")};
    // std::optional lets the server be destroyed and started again in place with emplace().
    std::optional<FakeSmtpServer> server;
    server.emplace(own.tlsOptions() + login);
    QVERIFY(server->port());
    SmtpAccount account = optionsFor(server->port()).account;
    account.userId = QStringLiteral("kas");
    account.password = QStringLiteral("geheim");
    MailMessage message;
    message.recipient = QStringLiteral("a@b.nl");

    // Signed by nobody the system knows: refused, and the key can be looked at.
    const SmtpOutcome refused = SmtpSender::send(account, message);
    QVERIFY(refused.untrustedCertificate);
    QString error;
    const QString fingerprint = SmtpSender::serverFingerprint(account, error);
    QVERIFY2(!fingerprint.isEmpty(), qPrintable(error));
    // Looking at the key sends no name and no password.
    QCOMPARE(server->authLog(), QByteArray());
    // The same fingerprint as openssl computes from the certificate file.
    QProcess openssl;
    // openssl takes the certificate's public key, writes it as DER and hashes that with SHA-256 in
    // colon-separated hex, the form the fingerprint is compared with.
    openssl.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("openssl x509 -in '%1' -pubkey -noout | openssl pkey -pubin "
                                  "-outform der | openssl dgst -sha256 -hex -c")
                       .arg(own.certificate)});
    QVERIFY(openssl.waitForFinished());
    // Compared without case, as the hex letters may differ in case between openssl and
    // serverFingerprint.
    QVERIFY2(QString::fromLatin1(openssl.readAllStandardOutput())
                 .contains(fingerprint, Qt::CaseInsensitive),
             qPrintable(fingerprint));

    // Stored with the mail settings, trusted for that server only.
    QTemporaryDir data;
    QVERIFY(TrustedMailCertificate::store(data.path(), QStringLiteral("127.0.0.1"), fingerprint));
    // 0x0077 covers every group and other bit of QFileDevice::Permissions, so none of them may be
    // set on the stored file.
    QCOMPARE(
        QFile::permissions(data.filePath(QString::fromLatin1(TrustedMailCertificate::FileName))) &
            0x0077,
        QFileDevice::Permissions());
    SmtpAccount other = account;
    other.server = QStringLiteral("localhost");
    TrustedMailCertificate::applyTo(other, data.path());
    QVERIFY(other.trustedCertificate.isEmpty());
    TrustedMailCertificate::applyTo(account, data.path());
    QCOMPARE(account.trustedCertificate, fingerprint);
    const SmtpOutcome sent = SmtpSender::send(account, message);
    QVERIFY2(sent.sent(), qPrintable(sent.error));
    QCOMPARE(server->messages().size(), 1);
    // authLog shows the login happened over TLS and never without it.
    QVERIFY(server->authLog().contains("tls=True"));
    QVERIFY(!server->authLog().contains("tls=False"));

    // The server's key is replaced: refused again before the login.
    QVERIFY(FakeSmtpServer::makeCertificate(own.certificate, own.key));
    // emplace() destroys the old server before the new one starts with the new certificate.
    server.emplace(own.tlsOptions() + login);
    QVERIFY(server->port());
    // The new server may listen on another port.
    account.port = server->port();
    const SmtpOutcome changed = SmtpSender::send(account, message);
    QCOMPARE(int(changed.stage), int(SmtpOutcome::Stage::ConnectionFailed));
    QVERIFY2(changed.error.contains(QStringLiteral("veranderd")), qPrintable(changed.error));
    QCOMPARE(server->authLog(), QByteArray());
    QCOMPARE(server->messages().size(), 0);
}

QTEST_MAIN(TestMailingSmtp)
#include "test_mailing_smtp.moc"
