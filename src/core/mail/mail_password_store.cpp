/*
 * Keeps SMTP passwords per account key in a process-wide hash guarded by a mutex, and mirrors them
 * to the desktop keychain through QtKeychain jobs unless the environment variable or
 * setUseSecretStore turns that off. find reads memory first and falls back to a blocking keychain
 * read only on a miss, caching a non-empty result. remember and forget update memory first, then
 * start an asynchronous keychain write or delete without waiting for it.
 */
#include "core/mail/mail_password_store.h"

#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Fondirex e-mail");

QMutex& mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, QString>& memory()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

bool& useSecretStore()
{
    // Read once, on first use: any non-empty value of the variable keeps the keychain out, and
    // setUseSecretStore can change that later.
    static bool use = qEnvironmentVariableIsEmpty("FONDIREX_NO_SECRET_STORE");
    return use;
}

QString keyFor(const QString& server, const QString& userId)
{
    return userId.trimmed() + QLatin1Char('@') + server.trimmed().toLower();
}

QString readSecretStore(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    // Auto-delete is off because the job lives on the stack and its result is read after the loop
    // ends.
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Spins a local event loop until the job finishes, so find blocks its caller; user input is
    // held back meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Any error, including a missing entry, gives an empty string.
    return job.error() == QKeychain::NoError ? job.textData() : QString();
}

void writeSecretStore(const QString& key, const QString& password)
{
    // Heap-allocated and auto-deleting, since nothing waits for the job; a failed write is not
    // reported.
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(password);
    job->start();
}

void deleteFromSecretStore(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
}
} // namespace

QString MailPasswordStore::find(const QString& server, const QString& userId)
{
    const QString key = keyFor(server, userId);
    {
        const QMutexLocker lock(&mutex());
        if (memory().contains(key))
            return memory().value(key);
    }
    // The lock was released before this point, so other threads are not held while the keychain
    // read blocks.
    if (!useSecretStore())
        return {};
    const QString stored = readSecretStore(key);
    // An empty result is not cached, so a later find asks the keychain again.
    if (!stored.isEmpty()) {
        const QMutexLocker lock(&mutex());
        memory().insert(key, stored);
    }
    return stored;
}

void MailPasswordStore::remember(const QString& server, const QString& userId,
                                 const QString& password)
{
    const QString key = keyFor(server, userId);
    {
        const QMutexLocker lock(&mutex());
        memory().insert(key, password);
    }
    if (useSecretStore())
        writeSecretStore(key, password);
}

void MailPasswordStore::forget(const QString& server, const QString& userId)
{
    const QString key = keyFor(server, userId);
    {
        const QMutexLocker lock(&mutex());
        memory().remove(key);
    }
    if (useSecretStore())
        deleteFromSecretStore(key);
}

void MailPasswordStore::setUseSecretStore(bool use)
{
    // Affects the next find, remember or forget; passwords already in memory stay there.
    useSecretStore() = use;
}
