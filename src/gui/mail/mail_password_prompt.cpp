/*
 * Fills in an SMTP account's password in this order: nothing when no login is needed, then the
 * password stored for this server and user, then a prompt whose answer is stored for next time.
 */
#include "gui/mail/mail_password_prompt.h"

#include "core/mail/mail_password_store.h"
#include "core/mail/smtp_account.h"
#include "gui/app/dialogs.h"

namespace MailPasswordPrompt {

bool complete(Dialogs& dialogs, QWidget* parent, SmtpAccount& account)
{
    // An account that needs no login is complete as it is, with its password untouched.
    if (!account.needsLogin())
        return true;
    account.password = MailPasswordStore::find(account.server, account.userId);
    if (!account.password.isEmpty())
        return true;
    const std::optional<QString> password = dialogs.askText(
        parent, QStringLiteral("Wachtwoord e-mail account"),
        QStringLiteral("Wachtwoord van account \"%1\" op %2:").arg(account.userId, account.server),
        true);
    // Cancelling and an empty answer both give false, and account.password stays empty as the
    // store left it.
    if (!password || password->isEmpty())
        return false;
    account.password = *password;
    MailPasswordStore::remember(account.server, account.userId, *password);
    return true;
}

} // namespace MailPasswordPrompt
