/*
 * Puts new member field captions into the settings and writes them, putting the previous captions
 * back in memory when the write fails.
 */
#include "core/members/member_captions_editing.h"

#include "core/settings/settings.h"

Result MemberCaptionsEditing::save(Settings& settings, const QStringList& texts)
{
    const MemberFieldCaptions previous = settings.memberCaptions();
    // Missing texts become empty captions through value(), and longer ones are cut to
    // CaptionCapacity characters.
    for (int i = 0; i < MemberFieldCaptions::Count; ++i)
        settings.memberCaptions().Captions[i] =
            texts.value(i).left(MemberFieldCaptions::CaptionCapacity);
    Result written = settings.writeMemberCaptions();
    if (!written)
        settings.memberCaptions() = previous;
    return written;
}
