// Test input of the layering check: a window that reaches up into the shell.
// clang-format off
#include "gui/members/roll_call_window.h"
#include "gui/app/page.h"
#include "gui/shell/shell.h"
#include "../shell/main_window.h"
#include "gui/members/member_grid.h"
#include "gui/shell/window_descriptors.h"
