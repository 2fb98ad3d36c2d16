/*
 * Holds a report's shared style, image and picture tables and hands out indices into them: styles
 * are kept once per equal value, images once per Qt cache key, pictures every time. Each document
 * takes a distinct id from a process-wide atomic counter, so documents made on different threads
 * still differ.
 */
#include "report/report_document.h"

#include <atomic>

namespace {
std::atomic<quint64> g_nextDocumentId{1};
}

ReportDocument::ReportDocument(const PageSettings& settings)
    : m_id(g_nextDocumentId++), m_pageSettings(settings)
{
}

QString ReportDocument::fileName(const QString& suffix) const
{
    QString base = m_name.trimmed();
    // Unsafe on one of the systems the file may travel to (a stick, a mail attachment).
    for (QChar& c : base)
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    // A name left empty or starting with a dot gets "Rapport" in front, so ".x" becomes
    // "Rapport.x" before the suffix is added.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QStringLiteral("Rapport"));
    return base + QLatin1Char('.') + suffix;
}

int ReportDocument::addStyle(const ItemStyle& style)
{
    const int existing = int(m_styles.indexOf(style));
    if (existing >= 0)
        return existing;
    m_styles.append(style);
    return int(m_styles.size()) - 1;
}

int ReportDocument::addImage(const QImage& image)
{
    const auto found = m_imageByKey.constFind(image.cacheKey());
    if (found != m_imageByKey.constEnd())
        return found.value();
    m_images.append(image);
    const int index = int(m_images.size()) - 1;
    m_imageByKey.insert(image.cacheKey(), index);
    return index;
}

int ReportDocument::addPicture(const QPicture& picture, const QSizeF& frameSize)
{
    m_pictures.append(picture);
    m_pictureFrames.append(frameSize);
    return int(m_pictures.size()) - 1;
}
