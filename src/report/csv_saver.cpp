#include "report/csv_saver.h"

#include "core/csv/csv_writer.h"
#include "report/export_file.h"
#include "report/page_text_lines.h"
#include "report/report_document.h"

QString CsvSaver::quoted(const QString& field)
{
    return CsvWriter::cell(field, QLatin1Char(','));
}

QString CsvSaver::toCsv(const ReportDocument& document)
{
    CsvWriter csv(QLatin1Char(','));
    for (const ReportPage& page : document.pages()) {
        for (const PageTextLines::Line& line : PageTextLines::linesOf(page)) {
            QStringList fields;
            for (const PageItem* item : line)
                fields.append(item->text);
            csv.addRow(fields);
        }
    }
    return csv.text();
}

Result CsvSaver::save(const ReportDocument& document, const QString& fileName)
{
    return ExportFile::write(fileName, CsvWriter::withByteOrderMark(toCsv(document)));
}
