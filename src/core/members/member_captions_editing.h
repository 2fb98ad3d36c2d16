#pragma once

#include "core/result.h"

#include <QStringList>

class Settings;

// The treasurer's own names for the telephone and free member fields (leden.cfg).
class MemberCaptionsEditing
{
public:
    // Takes the twelve texts, each cut to its first ten characters, as the new captions and
    // rewrites leden.cfg. On a failure the file and the captions in use stay as they were.
    static Result save(Settings& settings, const QStringList& texts);
};
