/*
 * Writes rows to the sent-mail table and removes them through the generic Table interface, turning
 * failures into a Result.
 */
#include "core/mail/sent_mail_log.h"

#include "core/store/table.h"

namespace SentMailLog {

Result append(Table& log, const Entry& entry)
{
    // The chain stops at the first failing step; the date is stored as a date and the time as
    // text, such as "14:05:09".
    const bool ok = log.append() && log.setValue(QStringLiteral("Mnaam"), entry.name) &&
                    log.setValue(QStringLiteral("Datum"), entry.sentAt.date()) &&
                    log.setValue(QStringLiteral("Tijd"),
                                 entry.sentAt.time().toString(QStringLiteral("HH:mm:ss"))) &&
                    log.setValue(QStringLiteral("Madres"), entry.address) &&
                    log.setValue(QStringLiteral("Monderwerp"), entry.subject) &&
                    log.setValue(QStringLiteral("Mmail"), entry.text) && log.post();
    if (ok)
        return Result::success();
    // The reason is read before cancel discards the half-filled row.
    const QString reason = log.lastError();
    log.cancel();
    return Result::failure(
        QStringLiteral("Het bericht aan %1 is verstuurd, maar kon niet in het overzicht van "
                       "verzonden e-mail worden opgenomen. %2")
            .arg(entry.address, reason));
}

Result removeCurrent(Table& log)
{
    // Returns success without calling deleteRecord when there is no row.
    if (!log.isActive() || log.recordCount() == 0)
        return Result::success();
    if (!log.deleteRecord())
        return Result::failure(log.lastError());
    return Result::success();
}

} // namespace SentMailLog
