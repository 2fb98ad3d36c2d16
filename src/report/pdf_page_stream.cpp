#include "report/pdf_page_stream.h"

#include "core/settings/private_files.h"
#include "report/page_glyphs.h"
#include "report/pdf_page_writer.h"

#include <QImage>
#include <QMutex>
#include <QSaveFile>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <optional>

namespace {
QString cannotWrite(const QString& fileName)
{
    return QStringLiteral("Het bestand %1 kan niet worden geschreven.").arg(fileName);
}

// Texts are shaped for the PDF's resolution; only the resolution of the device matters for
// that, so each thread that shapes has a device of its own.
const QImage& shapingDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(PdfPageWriter::Resolution / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// A copy of the picture that shares no data with it: playing a picture moves through its
// data, which the two threads must not do on one copy.
QPicture ownCopy(const QPicture& picture)
{
    QPicture copy;
    if (picture.size() > 0)
        copy.setData(picture.data(), picture.size());
    copy.setBoundingRect(picture.boundingRect());
    return copy;
}
} // namespace

// A page on its way to the painter, with the resources the report added since the page
// before it.
struct PdfPageStream::QueuedPage
{
    ReportPage page;
    // Unset until the shaping thread placed the page's texts.
    std::optional<PageGlyphs> glyphs;
    QList<ItemStyle> styles;
    QList<QImage> images;
    QList<QPicture> pictures;
    QList<QSizeF> pictureFrames;

    bool paint(PdfPageWriter& writer) const
    {
        ReportDocument& resources = writer.resources();
        for (const ItemStyle& style : styles)
            resources.addStyle(style);
        for (const QImage& image : images)
            resources.addImage(image);
        for (int i = 0; i < pictures.size(); ++i)
            resources.addPicture(pictures[i], pictureFrames[i]);
        return writer.paint(page, *glyphs);
    }
};

// A short queue of pages between two threads: the one that fills it waits while it is full,
// the one that empties it while it is empty. At most a few pages wait, so memory stays that of
// a few pages however long the report is. Once failed it takes no more pages and gives none.
class PdfPageStream::PageQueue
{
public:
    bool push(QueuedPage page)
    {
        QMutexLocker lock(&m_mutex);
        while (m_pages.size() >= kMaxWaiting && !m_failed)
            m_taken.wait(&m_mutex);
        if (m_failed)
            return false;
        m_pages.push_back(std::move(page));
        m_added.wakeOne();
        return true;
    }

    // Nothing once the queue is closed and empty, or failed.
    std::optional<QueuedPage> pop()
    {
        QMutexLocker lock(&m_mutex);
        while (m_pages.empty() && !m_closing && !m_failed)
            m_added.wait(&m_mutex);
        if (m_pages.empty() || m_failed)
            return std::nullopt;
        QueuedPage page = std::move(m_pages.front());
        m_pages.pop_front();
        m_taken.wakeOne();
        return page;
    }

    // No page comes any more; with `discard` the waiting ones are dropped too.
    void close(bool discard)
    {
        QMutexLocker lock(&m_mutex);
        m_closing = true;
        if (discard)
            failLocked();
        m_added.wakeAll();
    }

    void fail()
    {
        QMutexLocker lock(&m_mutex);
        failLocked();
    }

    bool failed()
    {
        QMutexLocker lock(&m_mutex);
        return m_failed;
    }

private:
    static constexpr size_t kMaxWaiting = 3;

    void failLocked()
    {
        m_failed = true;
        m_pages.clear();
        m_taken.wakeAll();
        m_added.wakeAll();
    }

    QMutex m_mutex;
    QWaitCondition m_added;
    QWaitCondition m_taken;
    std::deque<QueuedPage> m_pages;
    bool m_closing = false;
    bool m_failed = false;
};

// A thread that takes the pages of its queue in turn: `work` runs on it, empties the queue
// and says whether all went well.
class PdfPageStream::Stage
{
public:
    explicit Stage(std::function<bool(PageQueue&)> work)
    {
        m_thread.reset(QThread::create([this, work = std::move(work)] {
            if (!work(m_queue))
                m_queue.fail();
        }));
        m_thread->start();
    }

    ~Stage() { stop(true); }

    // False once the stage failed; the page is then dropped.
    bool push(QueuedPage page) { return m_queue.push(std::move(page)); }

    // Waits for the thread; true when it took every page and all went well.
    bool stop(bool discard)
    {
        m_queue.close(discard);
        if (m_thread) {
            m_thread->wait();
            m_thread.reset();
        }
        return !m_queue.failed();
    }

private:
    PageQueue m_queue;
    std::unique_ptr<QThread> m_thread;
};

// Paints the pages into the file, and ends it on the same thread: the PDF engine holds fonts
// of the thread that painted.
std::function<bool(PdfPageStream::PageQueue&)>
PdfPageStream::painting(QIODevice* file, const QPageLayout& layout, const QString& title)
{
    return [file, layout, title](PageQueue& queue) {
        PdfPageWriter writer;
        bool painted = writer.begin(file, layout, title);
        while (painted) {
            std::optional<QueuedPage> next = queue.pop();
            if (!next)
                break;
            painted = next->paint(writer);
        }
        return painted && writer.end();
    };
}

// Shapes each page's texts and hands the page on to the painting stage. The painting thread
// itself never shapes: a thread that shaped a text needing a second face drew it differently
// afterwards.
std::function<bool(PdfPageStream::PageQueue&)> PdfPageStream::shaping(Stage& painter)
{
    return [&painter](PageQueue& queue) {
        // The report's styles as the painting side keeps them: a page refers to them by index.
        ReportDocument styles;
        bool passed = true;
        while (passed) {
            std::optional<QueuedPage> next = queue.pop();
            if (!next)
                break;
            for (const ItemStyle& style : next->styles)
                styles.addStyle(style);
            if (!next->glyphs)
                next->glyphs = PageGlyphs::place(styles, next->page, shapingDevice());
            passed = painter.push(std::move(*next));
        }
        return passed;
    };
}

PdfPageStream::PdfPageStream(const QString& fileName) : m_fileName(fileName) {}

PdfPageStream::~PdfPageStream()
{
    abandon();
}

bool PdfPageStream::begin(const ReportDocument& resources)
{
    m_file = std::make_unique<QSaveFile>(m_fileName);
    // Reports carry members' and the books' data: for the owner only, whatever the umask.
    if (!PrivateFiles::open(*m_file, QIODevice::WriteOnly)) {
        m_failed = true;
        return false;
    }
    m_layout = resources.pageSettings().pageLayout();
    m_title = resources.title();
    return true;
}

void PdfPageStream::takePage(const ReportDocument& resources, ReportPage page)
{
    if (m_failed)
        return;
    if (!m_file && !begin(resources))
        return;
    QueuedPage queued;
    // A PDF that stays one page is shaped and painted here.
    if (m_pageCount == 0)
        queued.glyphs = PageGlyphs::place(resources, page, shapingDevice());
    // Equal styles and images share an index, and the painting side adds them in the same
    // order, so its indexes are the report's.
    for (int i = m_styleCount; i < resources.styleCount(); ++i)
        queued.styles.append(resources.style(i));
    for (int i = m_imageCount; i < resources.imageCount(); ++i)
        queued.images.append(resources.image(i));
    for (int i = m_pictureCount; i < resources.pictureCount(); ++i) {
        queued.pictures.append(ownCopy(resources.picture(i)));
        queued.pictureFrames.append(resources.pictureFrame(i));
    }
    m_styleCount = resources.styleCount();
    m_imageCount = resources.imageCount();
    m_pictureCount = resources.pictureCount();
    queued.page = std::move(page);
    ++m_pageCount;
    if (m_pageCount == 1) {
        m_first = std::make_unique<QueuedPage>(std::move(queued));
        return;
    }
    if (!m_painting) {
        m_painting = std::make_unique<Stage>(painting(m_file.get(), m_layout, m_title));
        m_shaper = std::make_unique<Stage>(shaping(*m_painting));
        m_failed = !m_shaper->push(std::move(*m_first));
        m_first.reset();
    }
    m_failed = m_failed || !m_shaper->push(std::move(queued));
}

bool PdfPageStream::stopPainting(bool discard)
{
    if (!m_painting)
        return false;
    // Every page has gone on to the painting thread before that is told to end.
    const bool shaped = m_shaper->stop(discard);
    m_shaper.reset();
    const bool painted = m_painting->stop(discard || !shaped);
    m_painting.reset();
    return shaped && painted;
}

Result PdfPageStream::finish()
{
    if (!m_file && !m_failed)
        takePage(ReportDocument(), ReportPage(1));
    bool painted = false;
    if (m_first && !m_failed) {
        PdfPageWriter writer;
        painted =
            writer.begin(m_file.get(), m_layout, m_title) && m_first->paint(writer) && writer.end();
        m_first.reset();
    } else {
        painted = stopPainting(false) && !m_failed;
    }
    const bool written = painted && m_file->commit();
    m_file.reset();
    return written ? Result::success() : Result::failure(cannotWrite(m_fileName));
}

void PdfPageStream::abandon()
{
    m_first.reset();
    stopPainting(true);
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}
