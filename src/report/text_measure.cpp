#include "report/text_measure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

namespace {
constexpr double kDpi = 600.0;
constexpr double kMmPerInch = 25.4;
// Enough for the texts of many pages; the cache starts over when it is full.
constexpr qsizetype kMaxWidths = 20000;
// Reports use a handful of fonts; more means fonts that come and go, so start over.
constexpr size_t kMaxFonts = 32;

const QPaintDevice& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(kDpi / kMmPerInch * 1000.0 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// One font's metrics at the reference resolution and the widths measured with it: a long
// report measures the same few fonts thousands of times, and many of its texts (dates,
// account names) again and again. Resolving the font and shaping a text cost far more than
// looking the answer up.
struct FontWidths
{
    explicit FontWidths(const QFont& f) : font(f), metrics(f, &referenceDevice()) {}

    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

FontWidths& widthsOf(const QFont& font)
{
    // Kept for the life of the program: fonts must not be freed after the application.
    thread_local auto* fonts = new std::vector<std::unique_ptr<FontWidths>>();
    for (const auto& known : *fonts)
        if (known->font == font)
            return *known;
    if (fonts->size() >= kMaxFonts)
        fonts->clear();
    fonts->push_back(std::make_unique<FontWidths>(font));
    return *fonts->back();
}
} // namespace

double TextMeasure::widthMm(const QFont& font, const QString& text)
{
    FontWidths& known = widthsOf(font);
    const auto found = known.widths.constFind(text);
    if (found != known.widths.cend())
        return *found;
    if (known.widths.size() >= kMaxWidths)
        known.widths.clear();
    const double width = known.metrics.horizontalAdvance(text) * kMmPerInch / kDpi;
    known.widths.insert(text, width);
    return width;
}

double TextMeasure::lineHeightMm(const QFont& font)
{
    return widthsOf(font).metrics.height() * kMmPerInch / kDpi;
}
