#pragma once

#include "gui/app/window_id.h"

#include <QString>

// The windows and prints that may be opened while an archived year is shown: the overviews,
// which only read, their prints, the manual and the archive window itself. Every other window
// books, sends or changes files and waits until the current year is back.
namespace ArchiveWindows {
bool mayOpen(WindowId id);
// Said when another window is asked for.
QString refusal(int year);
} // namespace ArchiveWindows
