/*
 * Finds the default Thunderbird profile through profiles.ini, then follows prefs.js from the
 * default account to its first identity, and from that identity's SMTP server to a host name and
 * sender address. Every step that finds nothing ends in empty texts, and ReadDefaultMailAccount
 * overwrites each AppState field only with a non-empty value.
 */
#include "core/app/default_mail_account.h"

#include "core/app/app_state.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace {
QString readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so preference then finds nothing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString profilePath(QSettings& ini, const QString& group, const QString& directory)
{
    const QString path = ini.value(group + QStringLiteral("/Path")).toString();
    if (path.isEmpty())
        return {};
    // A profile without IsRelative counts as relative to the Thunderbird folder.
    const bool relative = ini.value(group + QStringLiteral("/IsRelative"), 1).toInt() == 1;
    return relative ? QDir(directory).filePath(path) : path;
}
} // namespace

QString DefaultMailAccount::preference(const QString& prefs, const QString& name)
{
    // Only a quoted string value matches, so numeric or boolean preferences give an empty text;
    // with several lines for one name the first wins.
    const QRegularExpression line(QStringLiteral(R"re(user_pref\(\s*"%1"\s*,\s*"([^"]*)"\s*\))re")
                                      .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = line.match(prefs);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString DefaultMailAccount::defaultProfile(const QString& thunderbirdDirectory)
{
    QSettings ini(QDir(thunderbirdDirectory).filePath(QStringLiteral("profiles.ini")),
                  QSettings::IniFormat);
    // Newer Thunderbirds name the profile of the installation; older ones mark it Default=1.
    for (const QString& group : ini.childGroups()) {
        // An Install group's Default path is always joined to the Thunderbird folder.
        if (group.startsWith(QLatin1String("Install"))) {
            const QString path = ini.value(group + QStringLiteral("/Default")).toString();
            if (!path.isEmpty())
                return QDir(thunderbirdDirectory).filePath(path);
        }
    }
    // Without Default=1, the first Profile group that childGroups lists is used.
    QString first;
    for (const QString& group : ini.childGroups()) {
        if (!group.startsWith(QLatin1String("Profile")))
            continue;
        const QString path = profilePath(ini, group, thunderbirdDirectory);
        if (ini.value(group + QStringLiteral("/Default")).toInt() == 1)
            return path;
        if (first.isEmpty())
            first = path;
    }
    return first;
}

void DefaultMailAccount::ReadDefaultMailAccount(const QString& home)
{
    const Found found = find(home);
    if (!found.server.isEmpty())
        AppState::DefaultSmtpServer = found.server;
    if (!found.address.isEmpty())
        AppState::DefaultSenderAddress = found.address;
}

DefaultMailAccount::Found DefaultMailAccount::find(const QString& home)
{
    const QString profile = defaultProfile(QDir(home).filePath(QStringLiteral(".thunderbird")));
    if (profile.isEmpty())
        return {};
    const QString prefs = readText(QDir(profile).filePath(QStringLiteral("prefs.js")));
    const QString account = preference(prefs, QStringLiteral("mail.accountmanager.defaultaccount"));
    if (account.isEmpty())
        return {};
    // The identities preference is a comma-separated list; e.g. "id1,id2" gives id1.
    const QString identity =
        preference(prefs, QStringLiteral("mail.account.%1.identities").arg(account))
            .section(QLatin1Char(','), 0, 0);
    QString smtp = preference(prefs, QStringLiteral("mail.identity.%1.smtpServer").arg(identity));
    // An identity without its own server falls back to the default SMTP server key.
    if (smtp.isEmpty())
        smtp = preference(prefs, QStringLiteral("mail.smtp.defaultserver"));
    return {preference(prefs, QStringLiteral("mail.smtpserver.%1.hostname").arg(smtp)),
            preference(prefs, QStringLiteral("mail.identity.%1.useremail").arg(identity))};
}
