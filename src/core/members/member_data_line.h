#pragma once

#include <QString>

// One line of what the register holds about a member: the part it belongs to ("Lid",
// "Machtiging", "Verzonden e-mail 1"), the field's Dutch caption and its value as text.
struct MemberDataLine
{
    QString section;
    QString caption;
    QString value;

    bool operator==(const MemberDataLine&) const = default;
};
