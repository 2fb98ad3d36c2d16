#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A real SMTP server (aiosmtpd) on 127.0.0.1 that the test starts and stops itself; each
// accepted message lands as a file the test reads back.
class FakeSmtpServer
{
public:
    explicit FakeSmtpServer(const QStringList& options = {})
    {
        const QString script =
            QStringLiteral(FONDIREX_SOURCE_DIR "/tests/support/fake_smtp_server.py");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{script, m_dir.path()} + options);
        if (!m_process.waitForStarted())
            return;
        while (m_process.waitForReadyRead(20000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                m_port = line.mid(5).toInt();
                break;
            }
        }
    }
    ~FakeSmtpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    int port() const { return m_port; }
    // The messages received so far, oldest first, as the server stored them.
    QList<QByteArray> messages() const
    {
        QList<QByteArray> list;
        for (int k = 1;; ++k) {
            QFile file(m_dir.filePath(QStringLiteral("%1.eml").arg(k)));
            if (!file.open(QIODevice::ReadOnly))
                return list;
            list << file.readAll();
        }
    }

    // Every AUTH command the server heard, one line each with "tls=True" or "tls=False".
    QByteArray authLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("auth.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A self-signed certificate for "localhost" and 127.0.0.1, with its key.
    static bool makeCertificate(const QString& certificate, const QString& key)
    {
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
        return openssl.waitForFinished() && openssl.exitCode() == 0;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A self-signed certificate for "localhost" and its key, in a folder removed with it.
struct TestCertificate
{
    QTemporaryDir dir;
    QString certificate = dir.filePath(QStringLiteral("server.pem"));
    QString key = dir.filePath(QStringLiteral("key.pem"));
    bool made = FakeSmtpServer::makeCertificate(certificate, key);
    // The server's options to offer STARTTLS with it.
    QStringList tlsOptions() const { return {QStringLiteral("--tls"), certificate, key}; }
};
