#pragma once

#include "core/result.h"

class ChangeTracker;
class Table;

// Adding and removing members through the navigator. A member who comes or goes is a
// change worth a backup; editing a member's fields is not.
class MemberRegister
{
public:
    MemberRegister(Table& members, ChangeTracker& changes) : m_members(members), m_changes(changes)
    {
    }

    // Opens a new, empty member record; it is stored by the table's usual rules (moving,
    // refreshing).
    Result insert();
    // Removes the current member.
    Result remove();
    // Puts the current member into edit mode as the treasurer starts typing; in an empty
    // register typing starts a new member, as the navigator's insert would.
    Result edit();
    // Throws away a new member nobody typed anything into, or stores the pending edit.
    Result finish(bool typedAnything);
    // Stores a pending edit of the current member, leaving the cursor where it is.
    Result save();

private:
    Table& m_members;
    ChangeTracker& m_changes;
};
