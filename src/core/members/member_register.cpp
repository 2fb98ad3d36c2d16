/*
 * Drives the members table through insert, delete, edit and save, and reports each outcome as a
 * Result. insert and remove mark the change tracker before they touch the table; edit, finish and
 * save leave the tracker alone unless they fall through to insert.
 */
#include "core/members/member_register.h"

#include "core/app/change_tracker.h"
#include "core/store/table.h"

Result MemberRegister::insert()
{
    // The tracker is marked before the insert, so it records a change even when the insert then
    // fails.
    m_changes.markChanged();
    if (!m_members.insert())
        return Result::failure(m_members.lastError());
    return Result::success().changed(Result::Members);
}

Result MemberRegister::remove()
{
    // A new, unsaved record can still be removed while the table holds no stored rows.
    if (m_members.recordCount() == 0 && m_members.state() != Table::State::Insert)
        return Result::failure(QStringLiteral("Er is geen lid om te verwijderen."));
    m_changes.markChanged();
    if (!m_members.deleteRecord())
        return Result::failure(m_members.lastError());
    return Result::success().changed(Result::Members);
}

Result MemberRegister::save()
{
    if (!m_members.refresh())
        return Result::failure(m_members.lastError());
    return Result::success().changed(Result::Members);
}

Result MemberRegister::edit()
{
    const Table::State state = m_members.state();
    if (state == Table::State::Edit || state == Table::State::Insert)
        return Result::success();
    // An empty register has nothing to edit, so typing begins a new record through insert, which
    // also marks the change.
    if (m_members.recordCount() == 0)
        return insert();
    if (!m_members.edit())
        return Result::failure(m_members.lastError());
    return Result::success();
}

Result MemberRegister::finish(bool typedAnything)
{
    // A new record the treasurer left untouched is cancelled rather than stored as an empty
    // member.
    if (m_members.state() == Table::State::Insert && !typedAnything) {
        m_members.cancel();
        return Result::success();
    }
    if (m_members.state() == Table::State::Browse)
        return Result::success();
    return save();
}
