/*
 * Maps a book year to an RTF file in the data directory and moves the notes between that file and
 * a QTextDocument through RtfReader and RtfWriter, turning their error texts into Results.
 */
#include "core/annualaccounts/year_notes.h"

#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

QString YearNotes::fileName(const QString& dataDirectory, const QString& year)
{
    QString safe = year.trimmed();
    // Every character that is not a letter or digit becomes a dash, so "2024/25" gives
    // jaarstukken2024-25.rtf and no path separator reaches the name.
    for (QChar& c : safe)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return QDir(dataDirectory).filePath(QStringLiteral("jaarstukken%1.rtf").arg(safe));
}

namespace {
// The rich-text reader and writer answer with an empty text or the reason.
Result resultOf(const QString& error)
{
    return error.isEmpty() ? Result::success() : Result::failure(error);
}
} // namespace

Result YearNotes::load(const QString& dataDirectory, const QString& year, QTextDocument& notes)
{
    // Cleared first, so a missing file leaves an empty document rather than the notes shown
    // before.
    notes.clear();
    QFile file(fileName(dataDirectory, year));
    if (!file.exists())
        return Result::success();
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(
            QStringLiteral("De toelichting %1 kan niet worden gelezen.").arg(file.fileName()));
    return resultOf(RtfReader::readInto(file.readAll(), notes));
}

Result YearNotes::save(const QString& dataDirectory, const QString& year,
                       const QTextDocument& notes)
{
    // mkpath also succeeds for a directory that already exists.
    if (!QDir().mkpath(dataDirectory))
        return Result::failure(
            QStringLiteral("De map %1 kan niet worden gemaakt.").arg(dataDirectory));
    return resultOf(RtfWriter::writeFile(notes, fileName(dataDirectory, year)));
}
