#include "report/definitions/fitted_text.h"
#include "report/item_style.h"
#include "report/text_layout_cache.h"
#include "report/text_measure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

// Texts measured and shaped once and reused must come out exactly as measuring and drawing
// them afresh does, however often they come and in whatever order.
class TestTextShaping : public QObject
{
    Q_OBJECT
private slots:
    void keptLinesDrawAsDrawText_data();
    void keptLinesDrawAsDrawText();
    void fittedTextIsTheLongestStartThatFits_data();
    void fittedTextIsTheLongestStartThatFits();
};

namespace {
void addTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::newRow("amount") << "1.234,56" << false;
    QTest::newRow("Dutch letters and euro") << "Café Ëlsloo € 12,50 ½" << true;
    QTest::newRow("trailing blanks") << "Zaalhuur   " << false;
    QTest::newRow("leading blank") << " Koffie" << false;
    QTest::newRow("ligature letters") << "Koffie fijn afflux" << true;
    QTest::newRow("right to left") << "שלום 12" << false;
    QTest::newRow("empty") << "" << false;
}

// The text three times, right-aligned at the same edge as the page painter places it: first
// as it is new, then twice more as a kept line.
QImage drawn(const QString& text, const QFont& font, bool kept)
{
    QImage image(600, 200, QImage::Format_ARGB32);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    for (int round = 0; round < 3; ++round) {
        const double advance = kept ? TextLayoutCache::advance(painter, metrics, text)
                                    : metrics.horizontalAdvance(text);
        const QPointF origin(590.0 - advance, 50.0 + round * 60.3);
        if (kept)
            TextLayoutCache::draw(painter, origin, text);
        else
            painter.drawText(origin, text);
    }
    return image;
}
} // namespace

void TestTextShaping::keptLinesDrawAsDrawText_data()
{
    addTexts();
}

void TestTextShaping::keptLinesDrawAsDrawText()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    const QFont font = ItemStyle::defaultFont(14, bold);
    const QImage expected = drawn(text, font, false);
    QCOMPARE(drawn(text, font, true), expected);
    // Once more, now every line is kept from the start.
    QCOMPARE(drawn(text, font, true), expected);
}

void TestTextShaping::fittedTextIsTheLongestStartThatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("fits") << "Contributie" << 40.0;
    QTest::newRow("cut") << "Zaalhuur café De Ëik, met een omschrijving die te lang is" << 30.0;
    QTest::newRow("cut at a blank") << "aaaa bbbb cccc dddd eeee ffff" << 12.0;
    QTest::newRow("nothing fits") << "WWWWWWWW" << 1.0;
    QTest::newRow("one letter too many") << "Koffie en thee" << 0.0;
}

void TestTextShaping::fittedTextIsTheLongestStartThatFits()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    const QFont font = ItemStyle::defaultFont(8);
    const QString ellipsis = QStringLiteral("…");
    if (QTest::currentDataTag() == QByteArray("one letter too many"))
        width = TextMeasure::widthMm(font, text.chopped(1)) + 0.001;
    // Cutting one character at a time from the end gives the answer to match.
    QString expected = text;
    if (TextMeasure::widthMm(font, text) > width) {
        QString cut = text;
        while (!cut.isEmpty() && TextMeasure::widthMm(font, cut + ellipsis) > width)
            cut.chop(1);
        expected = cut.trimmed() + ellipsis;
    }
    QCOMPARE(FittedText::fit(text, font, width), expected);
    // The remembered widths give the same answer a second time.
    QCOMPARE(FittedText::fit(text, font, width), expected);
}

QTEST_MAIN(TestTextShaping)
#include "test_text_shaping.moc"
