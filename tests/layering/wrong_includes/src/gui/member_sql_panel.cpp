// Test input of the layering check: a window that would run its own SQL.
// clang-format off
#include "core/data/data_module.h"
#include "core/store/statement.h"
#include "core/store/table_model.h"
#include "../core/store/database.h"
#include <core/store/statement.h>
