#include "report/text_layout_cache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace {
// Enough for the repeating texts of a long report; a font's lines start over when full.
constexpr qsizetype kMaxLines = 4096;
constexpr size_t kMaxFonts = 32;

// A text met before. It is shaped for keeps only when it comes again: most texts of a long
// list (amounts, descriptions) occur once, and keeping a layout of those costs more than it
// saves.
struct ShapedLine
{
    std::unique_ptr<QTextLayout> layout;
    double ascent = 0;
    std::optional<double> advance;
    bool drawn = false;
};

// The lines of one font on devices of one resolution.
struct FontLines
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QHash<QString, std::shared_ptr<ShapedLine>> lines;
};

FontLines& linesOf(const QFont& font, const QPaintDevice& device)
{
    // Kept for the life of the program: fonts must not be freed after the application.
    thread_local auto* fonts = new std::vector<std::unique_ptr<FontLines>>();
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    for (const auto& known : *fonts)
        if (known->dpiX == dpiX && known->dpiY == dpiY && known->font == font)
            return *known;
    if (fonts->size() >= kMaxFonts)
        fonts->clear();
    fonts->push_back(std::make_unique<FontLines>());
    FontLines& made = *fonts->back();
    made.font = font;
    made.dpiX = dpiX;
    made.dpiY = dpiY;
    return made;
}

ShapedLine& lineOf(QPainter& painter, const QString& text)
{
    FontLines& lines = linesOf(painter.font(), *painter.device());
    if (const auto found = lines.lines.constFind(text); found != lines.lines.cend())
        return **found;
    if (lines.lines.size() >= kMaxLines)
        lines.lines.clear();
    auto line = std::make_shared<ShapedLine>();
    lines.lines.insert(text, line);
    return *line;
}

void shape(ShapedLine& shaped, QPainter& painter, const QString& text)
{
    shaped.layout = std::make_unique<QTextLayout>(text, painter.font(), painter.device());
    shaped.layout->setCacheEnabled(true);
    shaped.layout->beginLayout();
    const QTextLine line = shaped.layout->createLine();
    shaped.layout->endLayout();
    shaped.ascent = line.isValid() ? line.ascent() : 0;
}
} // namespace

void TextLayoutCache::draw(QPainter& painter, const QPointF& origin, const QString& text)
{
    ShapedLine& line = lineOf(painter, text);
    if (!line.drawn && !line.layout) {
        line.drawn = true;
        painter.drawText(origin, text);
        return;
    }
    if (!line.layout)
        shape(line, painter, text);
    // A layout draws from the top of its line; drawText takes the baseline.
    line.layout->draw(&painter, QPointF(origin.x(), origin.y() - line.ascent));
}

double TextLayoutCache::advance(QPainter& painter, const QFontMetricsF& metrics,
                                const QString& text)
{
    ShapedLine& line = lineOf(painter, text);
    if (line.advance)
        return *line.advance;
    // A line's advance leaves trailing blanks out; the metrics count them.
    if (text.isEmpty() || text.back().isSpace()) {
        line.advance = metrics.horizontalAdvance(text);
        return *line.advance;
    }
    // The text is about to be drawn: shaping it once serves both.
    if (!line.layout)
        shape(line, painter, text);
    line.advance = line.layout->lineCount() > 0 ? line.layout->lineAt(0).horizontalAdvance()
                                                : metrics.horizontalAdvance(text);
    return *line.advance;
}
