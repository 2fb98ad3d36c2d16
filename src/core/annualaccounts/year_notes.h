#pragma once

#include <QString>

#include "core/result.h"

class QTextDocument;

// The free notes printed in the year's accounts, kept as an RTF file per book year in the
// administration's directory, so they travel with its backups and open in any word
// processor.
class YearNotes
{
public:
    static QString fileName(const QString& dataDirectory, const QString& year);
    // An empty document when there are no notes yet; fails with a Dutch message when the
    // notes are there but cannot be read.
    static Result load(const QString& dataDirectory, const QString& year, QTextDocument& notes);
    static Result save(const QString& dataDirectory, const QString& year,
                       const QTextDocument& notes);
};
