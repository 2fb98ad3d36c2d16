#pragma once

#include "gui/app/window_id.h"

#include <QString>

class Page;
struct WindowPayload;

// How a window reaches the rest of the program without knowing who runs it: opening and
// switching windows by id, the manual, the processed notice and the main window's title.
// The shell is the one implementation; a window never asks for the shell itself.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // Opens the window or report `id` from `from`, made the first time it is asked for: a
    // window takes `from`'s place with `payload` and returns to it on closing, a report is
    // filled and previewed.
    virtual void open(WindowId id, Page& from, const WindowPayload& payload) = 0;
    // A shortcut to a sibling window: it takes `from`'s place and returns to `from`'s opener.
    virtual void switchTo(WindowId id, Page& from) = 0;
    // Opens the help viewer at `heading`.
    virtual void showHelp(const QString& heading, Page& from) = 0;
    // Flashes "Gegevens verwerkt in de administratie": 300 pixels right of and below `from`'s
    // top-left corner when `placed`, else where it last stood.
    virtual void flashNotice(Page& from, bool placed) = 0;
    // The main window's caption, which every window repeats in its title bar.
    virtual QString title() const = 0;
};
