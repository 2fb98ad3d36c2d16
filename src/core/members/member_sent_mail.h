#pragma once

#include <QString>

// Which rows of the sent e-mail log (mailtjes) were addressed to a member: those sent to the
// member's e-mail address, whatever name the row carries. The address is what the message
// went to; a name is shared by too many people to be sure of.
namespace MemberSentMail {
// The condition on mailtjes, with one parameter for the address.
QString condition();
// The address as the condition compares it; empty when the member has none.
QString key(const QString& address);
} // namespace MemberSentMail
