#include "report/text_layout_cache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {
// Texts seen once are only remembered by name; a text kept as a shaped line is one that came
// again. Both start over when full, each on its own, so the many texts of a long list that
// occur once never push the repeating ones out.
constexpr qsizetype kMaxSeen = 8192;
constexpr qsizetype kMaxKept = 2048;
constexpr size_t kMaxFonts = 32;

struct ShapedLine
{
    std::unique_ptr<QTextLayout> layout;
    double ascent = 0;
    double advance = 0;
};

// The lines of one font on devices of one resolution.
struct FontLines
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QSet<QString> seen;
    QHash<QString, std::shared_ptr<ShapedLine>> kept;
    // The same for glyph lists, with the face the font resolves to first.
    QRawFont firstFace;
    QSet<QString> seenGlyphs;
    QHash<QString, std::shared_ptr<const TextLayoutCache::Glyphs>> keptGlyphs;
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

// True the second time a text comes; the first time it is only remembered. Most texts of a
// long list come once, so that case hashes the text once.
bool comesAgain(QSet<QString>& seen, const QString& text)
{
    const qsizetype before = seen.size();
    seen.insert(text);
    if (seen.size() == before) {
        seen.remove(text);
        return true;
    }
    if (seen.size() > kMaxSeen) {
        seen.clear();
        // Room for a whole round, so the set is not rehashed as it fills again.
        seen.reserve(kMaxSeen + 1);
        seen.insert(text);
    }
    return false;
}

template <typename Line>
void keep(QHash<QString, Line>& kept, const QString& text, const Line& line)
{
    if (kept.size() >= kMaxKept)
        kept.clear();
    kept.insert(text, line);
}

// The shaped line of a text met before, made now if this is its second time; null the first
// time.
const ShapedLine* keptLine(QPainter& painter, const QString& text)
{
    FontLines& lines = linesOf(painter.font(), *painter.device());
    if (const auto found = lines.kept.constFind(text); found != lines.kept.cend())
        return found->get();
    if (!comesAgain(lines.seen, text))
        return nullptr;
    auto shaped = std::make_shared<ShapedLine>();
    shaped->layout = std::make_unique<QTextLayout>(text, painter.font(), painter.device());
    shaped->layout->setCacheEnabled(true);
    shaped->layout->beginLayout();
    const QTextLine line = shaped->layout->createLine();
    shaped->layout->endLayout();
    shaped->ascent = line.isValid() ? line.ascent() : 0;
    shaped->advance = line.isValid() ? line.horizontalAdvance() : 0;
    keep(lines.kept, text, shaped);
    return shaped.get();
}

std::shared_ptr<const TextLayoutCache::Glyphs>
shapeGlyphs(FontLines& lines, const QPaintDevice& device, const QString& text)
{
    if (!lines.firstFace.isValid())
        lines.firstFace = QRawFont::fromFont(QFont(lines.font, &device));
    QTextLayout layout(text, lines.font, &device);
    // Else the layout lets go of its shaped glyphs at endLayout() and glyphRuns() shapes the
    // text a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    auto shaped = std::make_shared<TextLayoutCache::Glyphs>();
    if (!line.isValid())
        return shaped;
    shaped->ascent = line.ascent();
    shaped->advance = line.horizontalAdvance();
    // The line's own runs: the layout's would merge them by face first, which costs more.
    for (const QGlyphRun& run : line.glyphRuns()) {
        if (run.rawFont() != lines.firstFace)
            shaped->oneFace = false;
        shaped->indexes += run.glyphIndexes();
        shaped->positions += run.positions();
    }
    return shaped;
}

const ShapedLine* knownLine(QPainter& painter, const QString& text)
{
    const FontLines& lines = linesOf(painter.font(), *painter.device());
    const auto found = lines.kept.constFind(text);
    return found == lines.kept.cend() ? nullptr : found->get();
}
} // namespace

void TextLayoutCache::draw(QPainter& painter, const QPointF& origin, const QString& text)
{
    const ShapedLine* line = keptLine(painter, text);
    if (!line) {
        painter.drawText(origin, text);
        return;
    }
    // A layout draws from the top of its line; drawText takes the baseline.
    line->layout->draw(&painter, QPointF(origin.x(), origin.y() - line->ascent));
}

double TextLayoutCache::advance(QPainter& painter, const QFontMetricsF& metrics,
                                const QString& text)
{
    // A line's advance leaves trailing blanks out; the metrics count them.
    if (text.isEmpty() || text.back().isSpace())
        return metrics.horizontalAdvance(text);
    const ShapedLine* line = knownLine(painter, text);
    return line ? line->advance : metrics.horizontalAdvance(text);
}

std::shared_ptr<const TextLayoutCache::Glyphs>
TextLayoutCache::glyphs(const QFont& font, const QPaintDevice& device, const QString& text)
{
    FontLines& lines = linesOf(font, device);
    if (const auto found = lines.keptGlyphs.constFind(text); found != lines.keptGlyphs.cend())
        return *found;
    std::shared_ptr<const Glyphs> shaped = shapeGlyphs(lines, device, text);
    if (comesAgain(lines.seenGlyphs, text))
        keep(lines.keptGlyphs, text, shaped);
    return shaped;
}
