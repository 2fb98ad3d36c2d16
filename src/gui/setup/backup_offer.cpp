/*
 * Asks, with the administration's name in the question, whether to make a backup first; "No" lets
 * the caller go on, while "Yes" opens the backup window and tells the caller to stop.
 */
#include "gui/setup/backup_offer.h"

#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/maintenance/backup_window.h"

bool BackupOffer::goOnWithout(Page& page, const QString& administration)
{
    if (!page.dialogs().question(&page,
                                 QStringLiteral("Eerst een backup maken van %1? Met Ja opent het "
                                                "backupvenster en gebeurt hier nog niets; met Nee "
                                                "gaat u verder zonder backup.")
                                     .arg(administration),
                                 QStringLiteral("Backup")))
        return true;
    // Only the window is opened here; the caller's action is abandoned and must be chosen again
    // after the backup.
    page.openWindow(WindowId::of<BackupWindow>());
    return false;
}
