#pragma once

#include <QString>

// The SMTP account's password: kept in the desktop's secret store when one is running,
// otherwise only in memory for this run of the program. It is never written to a file or a
// log.
class MailPasswordStore
{
public:
    // The password known for this account: from memory, else from the secret store; empty
    // when neither has one.
    static QString find(const QString& server, const QString& userId);
    // Keeps the password in memory and, when a secret store runs, there too.
    static void remember(const QString& server, const QString& userId, const QString& password);
    // Forgets it everywhere, as after a refused login.
    static void forget(const QString& server, const QString& userId);
    // Whether the secret store is consulted; off in the tests, which never touch the
    // desktop's store.
    static void setUseSecretStore(bool use);
};
