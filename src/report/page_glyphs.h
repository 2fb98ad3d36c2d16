#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QFontMetricsF;
class QPaintDevice;
class QString;
class ReportDocument;
class ReportPage;
struct ItemStyle;

// The glyphs of a page's single-line texts, shaped and placed in device units, so the page can
// be painted on another thread than the one that lays it out, with its text drawn as a few
// glyph runs instead of one text item per field. The glyphs of consecutive texts follow each
// other in one list, so texts of one face and colour are drawn in one run.
class PageGlyphs
{
public:
    struct Range
    {
        int first = 0;
        int count = 0;
    };

    // For painting `page` on a device of `device`'s resolution. A text that wraps, has more
    // lines, is underlined or struck through, or needs another face for some characters
    // is left to the painter.
    static PageGlyphs place(const ReportDocument& document, const ReportPage& page,
                            const QPaintDevice& device);

    // Where the first line of `text` starts its baseline in `rect` by the style's alignment;
    // `advance` is the width the text takes.
    static QPointF lineOrigin(const ItemStyle& style, const QFontMetricsF& metrics,
                              const QRectF& rect, double advance);

    // Null when the item at `index` was not placed here.
    const Range* range(int index) const;
    const quint32* indexes() const { return m_indexes.constData(); }
    const QPointF* positions() const { return m_positions.constData(); }

private:
    QList<Range> m_ranges; // count -1: not placed
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};
