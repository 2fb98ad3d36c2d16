/*
 * Streams every page of an already laid-out document through a PdfPageStream and returns what
 * finishing it reports.
 */
#include "report/pdf_saver.h"

#include "report/pdf_page_stream.h"
#include "report/report_document.h"

Result PdfSaver::save(const ReportDocument& document, const QString& fileName)
{
    PdfPageStream stream(fileName);
    for (const ReportPage& page : document.pages())
        stream.takePage(document, page);
    return stream.finish();
}
