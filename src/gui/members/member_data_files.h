#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

class DataModule;
class Settings;

// Writes what the administration holds about one member into a folder, as
// "gegevens-lid-<nummer>.pdf" and ".csv", both readable by their owner only.
class MemberDataFiles
{
public:
    // `written` receives the file names, without folder; `note` what the treasurer should
    // check (the journal lines found by name), empty when nothing.
    static Result write(DataModule& data, const Settings& settings, qint64 rowId,
                        const QString& folder, QStringList* written = nullptr,
                        QString* note = nullptr);
};
