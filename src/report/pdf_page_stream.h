#pragma once

#include "core/result.h"
#include "report/report_page_sink.h"

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

// Writes pages into a PDF file as they arrive; fonts are embedded. The file appears only
// when finish() succeeds, so a failed or abandoned run leaves no half-written file.
// Pages are painted on a thread of their own while the next ones are laid out: the caller's
// thread hands each page over with copies of the resources it refers to, so the threads share
// no font engines, pictures or documents.
// Only what the document added since the last page is copied: its tables only grow while a
// report runs, and an index once given keeps its style, image or picture.
// The thread starts with the second page: a thread's fonts are loaded anew, which would cost
// a one-page PDF (an invoice) more than painting it, so that is painted on the caller's thread.
// From the second page on, a third thread shapes each page's texts (PageGlyphs) between the
// two, so laying out, shaping and painting run side by side.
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
    struct QueuedPage;
    class PageQueue;
    class Stage;

    // What the painting and the shaping thread do with the pages of their queues.
    static std::function<bool(PageQueue&)> painting(QIODevice* file, const QPageLayout& layout,
                                                    const QString& title);
    static std::function<bool(PageQueue&)> shaping(Stage& painter);
    bool begin(const ReportDocument& resources);
    // Stops the painting thread; true when every page was painted and the file ended well.
    bool stopPainting(bool discard);

    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file;
    QPageLayout m_layout;
    QString m_title;
    std::unique_ptr<QueuedPage> m_first;
    std::unique_ptr<Stage> m_painting;
    std::unique_ptr<Stage> m_shaper;
    int m_pageCount = 0;
    // The resources of the report the painting side has been given.
    int m_styleCount = 0;
    int m_imageCount = 0;
    int m_pictureCount = 0;
    bool m_failed = false;
};
