#include "core/archive/archive_leftovers.h"

void ArchiveLeftovers::settle(Database& live)
{
    Q_UNUSED(live);
}
