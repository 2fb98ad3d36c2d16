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

// The painting thread and the queue of pages between it and the laying-out thread. At most
// a few pages wait, so memory stays that of a few pages however long the report is.
class PdfPageStream::Painting
{
public:
    Painting(QIODevice* file, const QPageLayout& layout, const QString& title)
    {
        m_thread.reset(QThread::create([this, file, layout, title] { run(file, layout, title); }));
        m_thread->start();
    }

    ~Painting() { stop(true); }

    // False once painting failed; the page is then dropped.
    bool push(QueuedPage page)
    {
        QMutexLocker lock(&m_mutex);
        while (m_queue.size() >= kMaxWaiting && !m_failed)
            m_taken.wait(&m_mutex);
        if (m_failed)
            return false;
        m_queue.push_back(std::move(page));
        m_added.wakeOne();
        return true;
    }

    // Waits for the thread; true when every page was painted and the file ended well.
    bool stop(bool discard)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_closing = true;
            if (discard) {
                m_failed = true;
                m_queue.clear();
            }
            m_added.wakeOne();
        }
        if (m_thread) {
            m_thread->wait();
            m_thread.reset();
        }
        return !m_failed;
    }

private:
    static constexpr size_t kMaxWaiting = 3;

    void run(QIODevice* file, const QPageLayout& layout, const QString& title)
    {
        PdfPageWriter writer;
        bool painted = writer.begin(file, layout, title);
        while (painted) {
            QueuedPage next;
            {
                QMutexLocker lock(&m_mutex);
                while (m_queue.empty() && !m_closing)
                    m_added.wait(&m_mutex);
                if (m_queue.empty() || m_failed)
                    break;
                next = std::move(m_queue.front());
                m_queue.pop_front();
                m_taken.wakeOne();
            }
            painted = next.paint(writer);
        }
        // Ended here, on the thread whose fonts the PDF engine holds.
        const bool ended = painted && writer.end();
        QMutexLocker lock(&m_mutex);
        if (!ended)
            m_failed = true;
        m_queue.clear();
        m_taken.wakeAll();
    }

    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    QWaitCondition m_added;
    QWaitCondition m_taken;
    std::deque<QueuedPage> m_queue;
    bool m_closing = false;
    bool m_failed = false;
};

// The thread between laying out and painting that shapes each page's texts. Shaping is the
// largest part of laying a page out; on a thread of its own it runs beside both, and the
// painting thread never shapes, which would change how it draws the texts it is left.
class PdfPageStream::Shaper
{
public:
    explicit Shaper(Painting& painting) : m_painting(painting)
    {
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
    }

    ~Shaper() { stop(true); }

    // False once painting failed; the page is then dropped.
    bool push(QueuedPage page)
    {
        QMutexLocker lock(&m_mutex);
        while (m_queue.size() >= kMaxWaiting && !m_failed)
            m_taken.wait(&m_mutex);
        if (m_failed)
            return false;
        m_queue.push_back(std::move(page));
        m_added.wakeOne();
        return true;
    }

    // Waits until every page went on to the painting thread, or drops what waits; false
    // when a page could not go on.
    bool stop(bool discard)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_closing = true;
            if (discard) {
                m_failed = true;
                m_queue.clear();
            }
            m_added.wakeOne();
        }
        if (m_thread) {
            m_thread->wait();
            m_thread.reset();
        }
        return !m_failed;
    }

private:
    static constexpr size_t kMaxWaiting = 3;

    void run()
    {
        // The styles of the report, as the painting side keeps them: a page refers to them
        // by index.
        ReportDocument styles;
        bool passed = true;
        while (passed) {
            QueuedPage next;
            {
                QMutexLocker lock(&m_mutex);
                while (m_queue.empty() && !m_closing)
                    m_added.wait(&m_mutex);
                if (m_queue.empty() || m_failed)
                    break;
                next = std::move(m_queue.front());
                m_queue.pop_front();
                m_taken.wakeOne();
            }
            for (const ItemStyle& style : next.styles)
                styles.addStyle(style);
            if (!next.glyphs)
                next.glyphs = PageGlyphs::place(styles, next.page, shapingDevice());
            passed = m_painting.push(std::move(next));
        }
        QMutexLocker lock(&m_mutex);
        if (!passed)
            m_failed = true;
        m_queue.clear();
        m_taken.wakeAll();
    }

    Painting& m_painting;
    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    QWaitCondition m_added;
    QWaitCondition m_taken;
    std::deque<QueuedPage> m_queue;
    bool m_closing = false;
    bool m_failed = false;
};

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
        m_painting = std::make_unique<Painting>(m_file.get(), m_layout, m_title);
        m_shaper = std::make_unique<Shaper>(*m_painting);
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
