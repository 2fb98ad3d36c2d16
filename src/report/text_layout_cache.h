#pragma once

#include <QString>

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
};
