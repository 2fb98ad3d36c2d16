// Test input of the layering check: the floor may not include the roof either.
// clang-format off
#pragma once
#include "gui/app/window_id.h"
#include "gui/shell/main_window_buttons.h"
