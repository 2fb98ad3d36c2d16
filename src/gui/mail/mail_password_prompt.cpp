#include "gui/mail/mail_password_prompt.h"

#include "core/mail/mail_password_store.h"
#include "core/mail/smtp_account.h"

#include <QInputDialog>
#include <QLineEdit>

namespace MailPasswordPrompt {

bool complete(QWidget* parent, SmtpAccount& account)
{
    if (!account.needsLogin())
        return true;
    account.password = MailPasswordStore::find(account.server, account.userId);
    if (!account.password.isEmpty())
        return true;
    bool ok = false;
    const QString password = QInputDialog::getText(
        parent, QStringLiteral("Wachtwoord e-mail account"),
        QStringLiteral("Wachtwoord van account \"%1\" op %2:").arg(account.userId, account.server),
        QLineEdit::Password, QString(), &ok);
    if (!ok || password.isEmpty())
        return false;
    account.password = password;
    MailPasswordStore::remember(account.server, account.userId, password);
    return true;
}

} // namespace MailPasswordPrompt
