#pragma once

#include "gui/app/window_id.h"

#include <QString>

#include <vector>

class Page;
class QObject;
class Shell;

// The five groups of the main window's buttons, which are also the manual's chapters.
enum class WindowSection
{
    Processing,
    Overviews,
    Options,
    Members,
    Setup,
    None,
};

// A button of the main window. No object name: the window has none.
struct MainButton
{
    const char* objectName = nullptr; // stable name for tests
    const char* caption = nullptr;    // exact, blanks included
    const char* hint = "";            // tool tip, empty when none
};

// An entry of the help viewer's "Zoeken" menu under the section's submenu.
struct HelpChapterEntry
{
    const char* item = nullptr;
    const char* heading = nullptr;
};

// Everything the program knows of one window, report or notice in one row.
struct WindowDescriptor
{
    // Makes the object; the shell keeps it for the rest of the run.
    using Creator = QObject* (*)(Shell& shell);
    // Opens the object from a page (a button of the main window, a shortcut). Pages need
    // none: they are opened in the caller's place.
    using Launcher = void (*)(Shell& shell, QObject& object, Page& from);

    // Its form name, which is also its object name: the one the design fixes, or for a
    // window it does not name "TForm" and the caption in camel case (TFormBankafschrift).
    WindowId id;
    WindowSection section = WindowSection::None;
    MainButton button;
    HelpChapterEntry help;
    // Whether its two gradient panels take the administration's colour.
    bool coloured = false;
    Creator create = nullptr;
    Launcher launch = nullptr;
};

// The one table of the program's windows (window_descriptors.cpp). The main window's buttons
// (in table order within a section), the help menu, the colour list and the shell's creators
// are read from it. A window is made the first time it is asked for.
class WindowDescriptors
{
public:
    static const std::vector<WindowDescriptor>& all();
    // nullptr when no row has this id.
    static const WindowDescriptor* of(WindowId id);
    // nullptr when no row has this form name.
    static const WindowDescriptor* named(const QString& formName);
};
