/*
 * Precomputes, for one page, the glyph indexes and device positions of each text item that can be
 * drawn as a plain glyph run. place walks the items in page order and gives each item a Range into
 * two shared flat lists. An item that is not placed gets a count of -1, so the painter can look up
 * item i by its index. Positions come from lineOrigin, which also places the texts the painter
 * draws itself, so placed and unplaced texts align alike.
 */
#include "report/page_glyphs.h"

#include "report/report_document.h"
#include "report/text_layout_cache.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

namespace {
constexpr double kMmPerInch = 25.4;

// Empty texts are left out, as are texts that wrap, contain a newline, or have any decoration.
bool singleLine(const PageItem& item, const ItemStyle& style)
{
    const QFont& font = style.font;
    return item.kind == PageItemKind::Text && !item.text.isEmpty() && !style.wordWrap &&
           !item.text.contains(QLatin1Char('\n')) && !font.underline() && !font.overline() &&
           !font.strikeOut();
}
} // namespace

// Horizontally, x starts at the left edge, or at the right edge minus the advance, or at the
// centre minus half the advance. Vertically, the font's height is centred by default: with top 0,
// height 20, metrics height 12 and ascent 9, the baseline is 0 + 4 + 9 = 13. Top alignment gives
// 9, and bottom alignment gives 20 minus the descent.
QPointF PageGlyphs::lineOrigin(const ItemStyle& style, const QFontMetricsF& metrics,
                               const QRectF& rect, double advance)
{
    double x = rect.left();
    if (style.alignment & Qt::AlignRight)
        x = rect.right() - advance;
    else if (style.alignment & Qt::AlignHCenter)
        x = rect.center().x() - advance / 2;
    double baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    if (style.alignment & Qt::AlignTop)
        baseline = rect.top() + metrics.ascent();
    else if (style.alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();
    return QPointF(x, baseline);
}

PageGlyphs PageGlyphs::place(const ReportDocument& document, const ReportPage& page,
                             const QPaintDevice& device)
{
    // Item rects are in millimetres and are converted by the device's vertical logical dpi: at 72
    // dpi, 1 mm is about 2.83 units.
    const double unitsPerMm = device.logicalDpiY() / kMmPerInch;
    // Metrics are built once per style index and reused for the rest of the page.
    QHash<int, QFontMetricsF> metrics;
    PageGlyphs placed;
    placed.m_ranges.reserve(page.items().size());
    for (const PageItem& item : page.items()) {
        // The range starts at the current end of the flat lists. Its count stays -1 unless the
        // text is placed.
        Range range{int(placed.m_indexes.size()), -1};
        const ItemStyle* style =
            item.kind == PageItemKind::Text ? &document.style(item.style) : nullptr;
        if (style && singleLine(item, *style)) {
            const auto shaped = TextLayoutCache::glyphs(style->font, device, item.text);
            // A text that needs a second face for some characters stays unplaced.
            if (shaped->oneFace) {
                auto found = metrics.find(item.style);
                if (found == metrics.end())
                    found = metrics.insert(item.style, QFontMetricsF(style->font, &device));
                // A line's advance leaves trailing blanks out; the metrics count them.
                const double advance = item.text.back().isSpace()
                                           ? found->horizontalAdvance(item.text)
                                           : shaped->advance;
                const QRectF rect(item.rect.x() * unitsPerMm, item.rect.y() * unitsPerMm,
                                  item.rect.width() * unitsPerMm, item.rect.height() * unitsPerMm);
                const QPointF origin = lineOrigin(*style, *found, rect, advance);
                // The shaped positions are taken relative to the line's top-left corner, so the
                // origin moves up by the ascent: a baseline at y 13 with ascent 9 puts the line's
                // top at 4.
                const QPointF topLeft(origin.x(), origin.y() - shaped->ascent);
                placed.m_indexes += shaped->indexes;
                for (const QPointF& position : shaped->positions)
                    placed.m_positions.append(topLeft + position);
                range.count = int(shaped->indexes.size());
            }
        }
        // A range is appended for every item, placed or not, so range(i) matches the page's item
        // i.
        placed.m_ranges.append(range);
    }
    return placed;
}

// Returns null when the index is out of range or the item was not placed.
const PageGlyphs::Range* PageGlyphs::range(int index) const
{
    if (index < 0 || index >= m_ranges.size() || m_ranges[index].count < 0)
        return nullptr;
    return &m_ranges[index];
}
