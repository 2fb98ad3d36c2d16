#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QFont;
class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QPointF;

// Single lines of text shaped once and drawn as often as they occur: a long report prints the
// same dates, account names and captions on every page, and shaping a text costs more than
// drawing it. A line draws exactly as QPainter::drawText(QPointF, QString) draws it, with the
// painter's current font, on the painter's device.
class TextLayoutCache
{
public:
    // Draws `text` with its baseline starting at `origin`.
    static void draw(QPainter& painter, const QPointF& origin, const QString& text);
    // metrics.horizontalAdvance(text), taken from a kept line where the two agree (no
    // trailing blank); `metrics` must be of the painter's font on the painter's device.
    static double advance(QPainter& painter, const QFontMetricsF& metrics, const QString& text);

    // A single line's glyphs as QTextLayout shapes them for `font` on devices of `device`'s
    // resolution, placed from the line's top-left corner.
    struct Glyphs
    {
        QList<quint32> indexes;
        QList<QPointF> positions;
        double ascent = 0;
        // Without trailing blanks, as a line counts it.
        double advance = 0;
        // Every glyph is of the face the font resolves to first; a text that falls back to
        // other faces for some characters is not.
        bool oneFace = true;
    };
    // Kept for texts that come again, like the lines above.
    static std::shared_ptr<const Glyphs> glyphs(const QFont& font, const QPaintDevice& device,
                                                const QString& text);
};
