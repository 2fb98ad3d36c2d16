/*
 * Normalises the address the same way in SQL and in Qt, trimmed and lowercased, so both sides
 * compare alike.
 */
#include "core/members/member_sent_mail.h"

namespace MemberSentMail {

QString condition()
{
    return QStringLiteral("lower(trim(Madres)) = ?");
}

QString key(const QString& address)
{
    return address.trimmed().toLower();
}

} // namespace MemberSentMail
