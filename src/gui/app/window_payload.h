#pragma once

#include "core/mail/merge_extras.h"

#include <QString>

// What a window hands the window it opens, through the navigator. The opened window takes it
// in Page::receive() each time it is opened, so what it holds always comes from its last
// opener: a window opened from the main window gets an empty payload.
struct WindowPayload
{
    // The members a mailing is about: what the collection run or the arrears window adds to
    // the merge fields, passed on by the mailing window to the e-mail editor.
    MergeExtras mailingSelection;
    // The template file the editor last loaded or saved; its file window proposes it.
    QString templateName;
};
