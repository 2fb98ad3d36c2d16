#pragma once

#include "core/result.h"
#include "report/report_page_sink.h"

#include <QString>
#include <memory>

class QSaveFile;

// Writes pages into a PDF file as they arrive; fonts are embedded. The file appears only
// when finish() succeeds, so a failed or abandoned run leaves no half-written file.
// Pages are painted on a thread of their own while the next ones are laid out: the caller's
// thread shapes each page's texts (PageGlyphs) and hands the page over with copies of the
// resources it refers to, so the two threads share no font engines, pictures or documents.
class PdfPageStream : public ReportPageSink
{
public:
    explicit PdfPageStream(const QString& fileName);
    ~PdfPageStream() override;

    void takePage(const ReportDocument& resources, ReportPage page) override;
    // False with a Dutch message when the file could not be written.
    Result finish();
    void abandon();
    int pageCount() const { return m_pageCount; }

private:
    class Painting;

    bool begin(const ReportDocument& resources);
    // Stops the painting thread; true when every page was painted and the file ended well.
    bool stopPainting(bool discard);

    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<Painting> m_painting;
    int m_pageCount = 0;
    // The resources of the report the painting side has been given.
    int m_styleCount = 0;
    int m_imageCount = 0;
    int m_pictureCount = 0;
    bool m_failed = false;
};
