/*
 * Turns the stored mail settings into an SmtpAccount. The port is checked first, so a bad port
 * leaves the account untouched and gives a Dutch message instead.
 */
#include "core/mail/smtp_account.h"

#include "core/settings/mail_and_logo_record.h"

bool SmtpAccount::fromSettings(const MailAndLogoRecord& settings, SmtpAccount& account,
                               QString& error)
{
    bool ok = false;
    const int port = settings.SmtpPort.trimmed().toInt(&ok);
    // toInt fails on text such as "58 7" or an empty field, and " 587 " passes only because of the
    // trim.
    if (!ok || port < 1 || port > 65535) {
        error = QStringLiteral("Het poortnummer \"%1\" is geen geldig getal tussen 1 en 65535. "
                               "Vul het juiste poortnummer in bij de instellingen.")
                    .arg(settings.SmtpPort);
        return false;
    }
    account.server = settings.SmtpServer.trimmed();
    account.port = port;
    account.userId = settings.SmtpUserId.trimmed();
    account.senderAddress = settings.SenderAddress.trimmed();
    account.senderName = settings.SenderName.trimmed();
    return true;
}
