/*
 * Paints a page's items onto a QPainter in the device's own units. ItemPainter converts millimetre
 * rects by the device's vertical logical dpi and dispatches on the item kind. When PageGlyphs are
 * given, placed texts of one colour are gathered into runs, one per face. Those runs are flushed
 * before any unplaced item or boxed text is drawn, so that item still covers the texts that came
 * before it. Each PagePainter::paint overload wraps the work in save and restore with
 * antialiasing. The caches for faces, metrics and the current font last only for one paint call.
 */
#include "report/page_painter.h"

#include "report/page_glyphs.h"
#include "report/report_document.h"
#include "report/text_layout_cache.h"
#include "report/vector_recording.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace {
constexpr double kMmPerInch = 25.4;

// The glyphs of gathered texts in one face.
struct FaceRun
{
    QRawFont face;
    // indexes and positions are parallel lists: entry i of each describes the same glyph.
    QList<quint32> indexes;
    QList<QPointF> positions;
};

// Draws in units of the device's own resolution, so fonts sized in points come out right
// on every device; an extra scale serves the callers that want another size.
class ItemPainter
{
public:
    // At 96 dpi, m_unitsPerMm is 96 / 25.4 ≈ 3.78.
    ItemPainter(QPainter& painter, const ReportDocument& document,
                const PageGlyphs* glyphs = nullptr)
        : m_painter(painter), m_document(document), m_glyphs(glyphs),
          m_unitsPerMm(painter.device()->logicalDpiY() / kMmPerInch)
    {
    }

    // index is the item's position in the page, which is the key into PageGlyphs. Non-text items
    // are never placed, so they always flush the gathered runs first and then draw above them, as
    // they would in item order.
    void paint(const PageItem& item, int index)
    {
        const ItemStyle& style = m_document.style(item.style);
        const PageGlyphs::Range* placed = m_glyphs ? m_glyphs->range(index) : nullptr;
        if (!placed || style.background.isValid() || style.frame)
            flushRun();
        switch (item.kind) {
        case PageItemKind::Text:
            if (placed)
                paintPlacedText(item, style, *placed);
            else
                paintText(item, style);
            break;
        case PageItemKind::Line:
            paintLine(item, style);
            break;
        case PageItemKind::Rectangle:
            paintRectangle(item, style);
            break;
        case PageItemKind::Image:
            m_painter.drawImage(toUnits(item.rect), m_document.image(item.resource));
            break;
        case PageItemKind::Picture:
            paintPicture(item);
            break;
        }
    }

    // Draws the texts gathered so far, one run per face.
    void flushRun()
    {
        if (m_runs.isEmpty())
            return;
        // The gathered runs all share one colour, so one pen serves for all of them.
        m_painter.setPen(m_runColor);
        for (const FaceRun& gathered : std::as_const(m_runs)) {
            QGlyphRun run;
            run.setRawFont(gathered.face);
            run.setRawData(gathered.indexes.constData(), gathered.positions.constData(),
                           int(gathered.indexes.size()));
            // Positions are already absolute in device units, so each run is drawn at origin 0, 0.
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
        m_runs.clear();
    }

private:
    QRectF toUnits(const QRectF& mm) const
    {
        return QRectF(mm.x() * m_unitsPerMm, mm.y() * m_unitsPerMm, mm.width() * m_unitsPerMm,
                      mm.height() * m_unitsPerMm);
    }

    QPen penOf(const ItemStyle& style) const
    {
        // Width converts from millimetres: 0.3 mm at 3.78 units per mm is about 1.13 units. A flat
        // cap ends a line exactly at its end points instead of half the width beyond them.
        if (!style.frame || style.lineStyle == Qt::NoPen)
            return Qt::NoPen;
        QPen pen(style.frameColor, style.lineWidthMm * m_unitsPerMm, style.lineStyle);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // The raw face is built from the font as resolved for this paint device and cached per style
    // index. Different styles that yield an equal QRawFont share one run.
    const QRawFont& faceOf(int styleIndex, const ItemStyle& style)
    {
        auto found = m_faces.find(styleIndex);
        if (found == m_faces.end())
            found = m_faces.insert(styleIndex,
                                   QRawFont::fromFont(QFont(style.font, m_painter.device())));
        return found.value();
    }

    // Texts of one colour are gathered, a run per face, until something else is painted, so
    // a page has a few text objects instead of one per field. Gathered texts may be painted
    // in another order than they came, which only shows where texts overlap; in one colour
    // it does not.
    void paintPlacedText(const PageItem& item, const ItemStyle& style,
                         const PageGlyphs::Range& placed)
    {
        // The box is drawn at once; paint has already flushed earlier texts, so they stay below
        // it.
        if (style.background.isValid() || style.frame)
            paintBox(toUnits(item.rect), style);
        // A placed text with no glyphs draws only its box.
        if (placed.count == 0)
            return;
        // A change of colour flushes the gathered runs, because the whole gathered set is drawn
        // with a single pen colour.
        if (!m_runs.isEmpty() && m_runColor != style.color)
            flushRun();
        m_runColor = style.color;
        const QRawFont& face = faceOf(item.style, style);
        auto run = std::find_if(m_runs.begin(), m_runs.end(),
                                [&](const FaceRun& gathered) { return gathered.face == face; });
        if (run == m_runs.end()) {
            m_runs.append(FaceRun{face, {}, {}});
            run = m_runs.end() - 1;
        }
        // The glyphs are copied out of the page's shared lists, so a run can gather texts from
        // several separate ranges.
        for (int i = placed.first; i < placed.first + placed.count; ++i) {
            run->indexes.append(m_glyphs->indexes()[i]);
            run->positions.append(m_glyphs->positions()[i]);
        }
    }

    void paintBox(const QRectF& rect, const ItemStyle& style)
    {
        // fillRect uses neither the pen nor the brush, so only the frame needs the pen set and the
        // brush cleared.
        if (style.background.isValid())
            m_painter.fillRect(rect, style.background);
        if (style.frame) {
            m_painter.setPen(penOf(style));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(rect);
        }
    }

    void useFont(int styleIndex, const ItemStyle& style)
    {
        // Fonts change rarely from one text to the next; setting the same one again costs.
        if (styleIndex == m_fontStyle)
            return;
        m_painter.setFont(style.font);
        m_fontStyle = styleIndex;
    }

    // The pen is set on every call because a line, rectangle or box may have changed it since the
    // last text.
    void paintText(const PageItem& item, const ItemStyle& style)
    {
        const QRectF rect = toUnits(item.rect);
        paintBox(rect, style);
        useFont(item.style, style);
        m_painter.setPen(style.color);
        // Wrapped or multi-line texts go through drawText with the style's alignment plus word
        // wrap.
        if (style.wordWrap || item.text.contains(QLatin1Char('\n'))) {
            m_painter.drawText(rect, int(style.alignment) | Qt::TextWordWrap, item.text);
            return;
        }
        // A single line is placed by hand: the formatting path of drawText(rect, flags)
        // costs several times more, which tells on reports of many thousands of lines.
        TextLayoutCache::draw(m_painter, singleLineOrigin(item.style, style, rect, item.text),
                              item.text);
    }

    const QFontMetricsF& metricsOf(int styleIndex, const ItemStyle& style)
    {
        auto found = m_metrics.find(styleIndex);
        if (found == m_metrics.end())
            found = m_metrics.insert(styleIndex, QFontMetricsF(style.font, m_painter.device()));
        return found.value();
    }

    QPointF singleLineOrigin(int styleIndex, const ItemStyle& style, const QRectF& rect,
                             const QString& text)
    {
        const QFontMetricsF& metrics = metricsOf(styleIndex, style);
        // The advance is measured only for right or centred alignment. Left alignment passes 0,
        // which lineOrigin does not use.
        const bool aligned = style.alignment & (Qt::AlignRight | Qt::AlignHCenter);
        return PageGlyphs::lineOrigin(
            style, metrics, rect, aligned ? TextLayoutCache::advance(m_painter, metrics, text) : 0);
    }

    void paintLine(const PageItem& item, const ItemStyle& style)
    {
        m_painter.setPen(penOf(style));
        // The line runs from the rect's top-left to its bottom-right corner.
        m_painter.drawLine(QLineF(toUnits(item.rect).topLeft(), toUnits(item.rect).bottomRight()));
    }

    void paintRectangle(const PageItem& item, const ItemStyle& style)
    {
        m_painter.setPen(penOf(style));
        // The brush is set each time because paintBox may have left it at NoBrush.
        m_painter.setBrush(style.background.isValid() ? QBrush(style.background) : Qt::NoBrush);
        m_painter.drawRect(toUnits(item.rect));
    }

    void paintPicture(const PageItem& item)
    {
        VectorRecording::play(m_painter, m_document.picture(item.resource),
                              m_document.pictureFrame(item.resource), toUnits(item.rect));
        // The cached style index is cleared after a picture is played, so the next text sets its
        // font on the painter again.
        m_fontStyle = -1;
    }

    QPainter& m_painter;
    const ReportDocument& m_document;
    const PageGlyphs* m_glyphs;
    double m_unitsPerMm;
    QHash<int, QRawFont> m_faces;
    QList<FaceRun> m_runs;
    QColor m_runColor;
    int m_fontStyle = -1;
    QHash<int, QFontMetricsF> m_metrics;
};
} // namespace

// Nothing is placed here, so every text goes through paintText and no run is ever gathered.
void PagePainter::paint(QPainter& painter, const ReportDocument& document, const ReportPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ItemPainter items(painter, document);
    for (int i = 0; i < page.items().size(); ++i)
        items.paint(page.items()[i], i);
    painter.restore();
}

void PagePainter::paint(QPainter& painter, const ReportDocument& document, const ReportPage& page,
                        const PageGlyphs& glyphs)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ItemPainter items(painter, document, &glyphs);
    for (int i = 0; i < page.items().size(); ++i)
        items.paint(page.items()[i], i);
    // Texts still gathered after the last item would otherwise never be drawn.
    items.flushRun();
    painter.restore();
}

void PagePainter::paint(QPainter& painter, const ReportDocument& document, const ReportPage& page,
                        double pixelsPerMm)
{
    // The scale turns device units into the requested pixels: at 96 dpi (3.78 units per mm) and 2
    // pixels per mm, the factor is about 0.529.
    const double deviceUnitsPerMm = painter.device()->logicalDpiY() / kMmPerInch;
    painter.save();
    painter.scale(pixelsPerMm / deviceUnitsPerMm, pixelsPerMm / deviceUnitsPerMm);
    paint(painter, document, page);
    painter.restore();
}
