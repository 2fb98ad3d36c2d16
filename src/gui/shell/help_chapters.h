#pragma once

#include "gui/maintenance/help_chapter.h"

#include <vector>

// The chapters of the manual that the help viewer's menu jumps to, in menu order: the
// general chapters and the windows' chapters from the descriptor table.
class HelpChapters
{
public:
    static const std::vector<HelpChapter>& list();
};
