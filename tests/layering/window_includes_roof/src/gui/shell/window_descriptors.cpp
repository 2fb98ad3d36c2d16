// Test input of the layering check: the roof includes the windows and itself.
// clang-format off
#include "gui/shell/window_descriptors.h"
#include "gui/members/roll_call_window.h"
#include "gui/app/page.h"
#include "../members/roll_call_window.h"
