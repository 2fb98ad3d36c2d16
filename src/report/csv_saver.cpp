/*
 * Turns each page's printed lines into CSV records, quoting fields only where needed, and writes
 * the UTF-8 bytes through ExportFile.
 */
#include "report/csv_saver.h"

#include "report/export_file.h"
#include "report/page_text_lines.h"
#include "report/report_document.h"

QString CsvSaver::quoted(const QString& field)
{
    // Leading or trailing blanks also force quotes, so "  7" keeps its spaces when read back.
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) ||
                             field.contains(QLatin1Char('\r')) || field != field.trimmed();
    if (!needsQuotes)
        return field;
    QString text = field;
    // Quotes are doubled before the field is wrapped: a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString CsvSaver::toCsv(const ReportDocument& document)
{
    QString csv;
    for (const ReportPage& page : document.pages()) {
        for (const PageTextLines::Line& line : PageTextLines::linesOf(page)) {
            QStringList fields;
            for (const PageItem* item : line)
                fields.append(quoted(item->text));
            // Each record ends in CR LF, and the lines of the next page follow with no separator.
            csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    }
    return csv;
}

Result CsvSaver::save(const ReportDocument& document, const QString& fileName)
{
    return ExportFile::write(fileName, QByteArray("\xEF\xBB\xBF") + toCsv(document).toUtf8());
}
