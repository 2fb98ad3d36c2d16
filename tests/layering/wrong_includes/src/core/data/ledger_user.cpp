// Test input of the layering check: the data module may not build on the ledger.
// clang-format off
#include "core/data/chart_of_accounts.h"
#include "core/ledger/ledger.h"
#include "core/store/database.h"
