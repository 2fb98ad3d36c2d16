#pragma once

#include "gui/app/window_id.h"

#include <vector>

// One button of the main window's five groups and the window or report it opens.
struct MainWindowButtonRow
{
    int group;              // index into MainWindowButtons::groupHeadings()
    const char* objectName; // stable name for tests
    const char* caption;    // exact, blanks included
    const char* hint;       // empty when none
    WindowId target;
};

// The main window's button groups, in the order they are shown, and their buttons as the
// descriptor table gives them.
class MainWindowButtons
{
public:
    static const std::vector<const char*>& groupHeadings();
    static const std::vector<const char*>& groupObjectNames();
    static const std::vector<MainWindowButtonRow>& list();
};
