#pragma once

// One chapter of the help viewer's "Zoeken" menu.
struct HelpChapter
{
    const char* submenu;
    const char* item;
    const char* heading;
};
