#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/archiveview/all_years_line.h"
#include "core/result.h"

class Database;

// The journal overview's filter run over the current journal and every archived year: the
// same filter language and the same search boxes, one list with the year of each line. Each
// archive is read through a read-only connection of its own; the current journal through the
// program's connection, which only reads here.
class AllYearsSearch
{
public:
    struct Archive
    {
        int year = 0;
        QString file;
    };
    // More lines than this are not listed: the treasurer is asked to narrow the filter.
    static constexpr int MaximumLines = 100000;

    // The filter text as the journal overview builds it from its boxes.
    static QString filterText(int count, const QStringList& fields, const QStringList& values,
                              const QStringList& operators);

    // Runs `filterText` over the archives (oldest first) and then over the current journal,
    // whose lines carry `currentYear` (0: the year of each line's date). The lines come year by
    // year in journal order. A filter that does not parse or an archive that cannot be read fails
    // with the Dutch message and no lines; `truncated` tells that MaximumLines were listed and
    // there were more.
    static Result run(Database& current, int currentYear, const QList<Archive>& archives,
                      const QString& filterText, QList<AllYearsLine>* lines,
                      bool* truncated = nullptr);
};
