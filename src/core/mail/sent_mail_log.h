#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QString>

class Table;

// The log of sent e-mail (table mailtjes): one row per message the server accepted.
namespace SentMailLog {
struct Entry
{
    QString name;
    QString address;
    QString subject;
    QString text;
    QDateTime sentAt = QDateTime::currentDateTime();
};

Result append(Table& log, const Entry& entry);
// Removes the row the log stands on; nothing when it shows no row.
Result removeCurrent(Table& log);
} // namespace SentMailLog
