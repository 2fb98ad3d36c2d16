#pragma once

#include <QString>

class QTextDocument;

// The free notes printed in the year's accounts, kept as an RTF file per book year in the
// administration's directory, so they travel with its backups and open in any word
// processor.
class YearNotes
{
public:
    static QString fileName(const QString& dataDirectory, const QString& year);
    // An empty document when there are no notes yet; returns a Dutch message, empty when
    // the notes were read (or there were none).
    static QString load(const QString& dataDirectory, const QString& year, QTextDocument& notes);
    static QString save(const QString& dataDirectory, const QString& year,
                        const QTextDocument& notes);
};
