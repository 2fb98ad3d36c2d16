#include "report/definitions/fitted_text.h"

#include "report/text_measure.h"

QString FittedText::fit(const QString& text, const QFont& font, double widthMm)
{
    if (TextMeasure::widthMm(font, text) <= widthMm)
        return text;
    const QString ellipsis = QStringLiteral("…");
    const auto fits = [&](qsizetype length) {
        return TextMeasure::widthMm(font, text.left(length) + ellipsis) <= widthMm;
    };
    // The longest start of the text that fits with the ellipsis. A text grows wider with every
    // character added, so halving finds it with a few measurements instead of one for each
    // character cut off.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return text.left(fitting).trimmed() + ellipsis;
}
