#pragma once

#include <QString>

class Page;

// Before the books of an administration are wiped or closed, the treasurer is offered a
// backup of exactly those books.
class BackupOffer
{
public:
    // True when the treasurer goes on without a backup; false when the backup window was
    // opened instead: the action then waits until it is chosen again.
    static bool goOnWithout(Page& page, const QString& administration);
};
