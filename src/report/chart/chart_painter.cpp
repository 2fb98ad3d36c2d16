/*
 * Draws a chart of bar and line series into a page rectangle with plain QPainter calls, every size
 * being millimetres times unitsPerMm. paint takes room from the top for the title and legend, from
 * the left for the value labels and from the bottom for the category labels, then builds a
 * Geometry that maps values to heights and categories to slots. The wall and grid, value axis,
 * bars, lines and category labels follow in that order, each drawn over the ones before. scaleFor
 * picks a round step that gives the value axis about six steps.
 */
#include "report/chart/chart_painter.h"

#include "report/item_style.h"

#include "core/amount_format.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kLabelPointSize = 7;
constexpr double kTitlePointSize = 11;
constexpr double kGroupShare = 0.7; // of a category's slot, the rest is air between groups

// The plot rectangle left after depth is taken off, with the scale and slot count; y maps
// linearly, so with low 0, high 500 and a plot 100 high the value 250 sits 50 above the bottom.
struct Geometry
{
    QRectF plot;
    double mm = 1.0;
    double depth = 0.0;
    ChartPainter::Scale scale;
    int categories = 0;

    // paint sets categories to at least 1; the guard only matters for a default Geometry.
    double slot() const { return categories > 0 ? plot.width() / categories : plot.width(); }
    double y(double value) const
    {
        return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
    }
    // The middle of a slot: category 2 of 4 in a plot 100 wide starting at 0 sits at 62.5.
    double centre(int category) const { return plot.left() + (category + 0.5) * slot(); }
};

QString valueText(double value, int decimals)
{
    // A fixed count of decimals, then the point is swapped for the program's decimal separator; no
    // thousands grouping is added.
    return QString::number(value, 'f', decimals)
        .replace(QLatin1Char('.'), AmountFormat::decimalSeparator());
}

// Pointers into chart.series, valid only while the chart is unchanged; hidden series and those of
// the other kind are left out.
QList<const ChartSeries*> visibleOf(const ReportChart& chart, ChartSeries::Kind kind)
{
    QList<const ChartSeries*> found;
    for (const ChartSeries& s : chart.series)
        if (s.visible && s.kind == kind)
            found.append(&s);
    return found;
}

double drawTitle(QPainter& painter, const QRectF& frame, const ReportChart& chart, double mm)
{
    // Each drawing step returns the height it took, which paint adds to top; no title takes none.
    if (chart.title.isEmpty())
        return 0.0;
    const QFont font = ItemStyle::defaultFont(kTitlePointSize, true);
    const QFontMetricsF metrics(font, painter.device());
    // The text plus 2 mm on each side and 1.5 mm in height, centred on the frame; the 2 mm added
    // to the returned height is the gap below.
    const QSizeF size(metrics.horizontalAdvance(chart.title) + 4 * mm, metrics.height() + 1.5 * mm);
    const QRectF box(frame.center().x() - size.width() / 2, frame.top(), size.width(),
                     size.height());
    painter.setFont(font);
    // The frame goes in first so its white fill lies under the text.
    if (chart.titleFramed) {
        painter.setPen(QPen(chart.titleColour, 0.3 * mm));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
    }
    painter.setPen(chart.titleColour);
    painter.drawText(box, Qt::AlignCenter, chart.title);
    return box.height() + 2 * mm;
}

double drawLegend(QPainter& painter, const QRectF& frame, const ReportChart& chart, double top,
                  double mm)
{
    if (!chart.legend)
        return 0.0;
    // Entries are chosen by visible and inLegend, not by kind, so a series can be drawn without a
    // legend entry.
    QList<const ChartSeries*> entries;
    for (const ChartSeries& s : chart.series)
        if (s.visible && s.inLegend)
            entries.append(&s);
    if (entries.isEmpty())
        return 0.0;
    const QFont font = ItemStyle::defaultFont(kLabelPointSize + 1);
    const QFontMetricsF metrics(font, painter.device());
    const double swatch = 5 * mm;
    const double gap = 5 * mm;
    // The whole row is measured first so it can be centred: names of 10 and 20 mm give
    // (5+1+10+5)+(5+1+20+5)−5 = 47 mm.
    double width = 0.0;
    for (const ChartSeries* s : entries)
        width += swatch + mm + metrics.horizontalAdvance(s->name) + gap;
    width -= gap;
    double x = frame.center().x() - width / 2;
    const double rowHeight = metrics.height() + mm;
    const double middle = top + rowHeight / 2;
    painter.setFont(font);
    for (const ChartSeries* s : entries) {
        // Bar series get a filled box, others a line in their own pen and width, so the swatch
        // looks like the series.
        if (s->kind == ChartSeries::Kind::Bars) {
            painter.setPen(QPen(s->colour.darker(140), 0.2 * mm));
            painter.setBrush(s->colour);
            painter.drawRect(QRectF(x, middle - 1.5 * mm, swatch, 3 * mm));
        } else {
            QPen pen(s->colour, s->lineWidthMm * mm, s->penStyle, Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(x, middle), QPointF(x + swatch, middle));
        }
        x += swatch + mm;
        const double textWidth = metrics.horizontalAdvance(s->name);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x, top, textWidth + mm, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, s->name);
        x += textWidth + gap;
    }
    // The legend is one row, however many entries; its height is that row plus 2 mm below.
    return rowHeight + 2 * mm;
}

double categoryLabelExtent(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                           double mm)
{
    const QFontMetricsF metrics(ItemStyle::defaultFont(kLabelPointSize), painter.device());
    // Horizontal labels take one text line plus 1.5 mm; upright ones take the widest label's
    // width, since turned text runs downwards.
    if (!chart.verticalLabels)
        return metrics.height() + 1.5 * mm;
    double widest = 0.0;
    for (const QString& label : chart.categories)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Long names may take at most a third of the chart; they are cut beyond that.
    return std::min(widest, frame.height() / 3) + 1.5 * mm;
}

void drawWallAndGrid(QPainter& painter, const Geometry& g)
{
    // shift moves the back wall up and right by the depth; with depth 0 it is a null offset and
    // the wall lies on the plot.
    const QPointF shift(g.depth, -g.depth);
    if (g.depth > 0) {
        // Floor and side in grey give the depth; the back wall stays white.
        painter.setPen(QPen(Qt::gray, 0.15 * g.mm));
        painter.setBrush(QColor(225, 225, 225));
        const QPolygonF floor{g.plot.bottomLeft(), g.plot.bottomRight(),
                              g.plot.bottomRight() + shift, g.plot.bottomLeft() + shift};
        painter.drawPolygon(floor);
        const QPolygonF side{g.plot.topLeft(), g.plot.bottomLeft(), g.plot.bottomLeft() + shift,
                             g.plot.topLeft() + shift};
        painter.drawPolygon(side);
    }
    // The grid is drawn on the shifted wall, so in 3D it sits behind the bars.
    painter.setPen(QPen(Qt::gray, 0.15 * g.mm));
    painter.setBrush(Qt::white);
    painter.drawRect(g.plot.translated(shift));
    painter.setPen(QPen(QColor(200, 200, 200), 0.1 * g.mm));
    // Lines at low and high are left to the wall's edges, and the step/1000 margin keeps rounding
    // from adding one at high: low 0, high 500, step 100 gives lines at 100 to 400.
    for (double v = g.scale.low + g.scale.step; v < g.scale.high - g.scale.step / 1000;
         v += g.scale.step) {
        const double y = g.y(v);
        painter.drawLine(QPointF(g.plot.left(), y) + shift, QPointF(g.plot.right(), y) + shift);
    }
}

void drawValueAxis(QPainter& painter, const Geometry& g)
{
    const QFont font = ItemStyle::defaultFont(kLabelPointSize);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0.2 * g.mm));
    painter.drawLine(g.plot.bottomLeft(), g.plot.topLeft());
    // Rounded rather than truncated, since the quotient may come out just under a whole number;
    // steps+1 labels are drawn, both ends included.
    const int steps = int(std::lround((g.scale.high - g.scale.low) / g.scale.step));
    for (int i = 0; i <= steps; ++i) {
        const double v = g.scale.low + i * g.scale.step;
        const double y = g.y(v);
        painter.drawLine(QPointF(g.plot.left() - g.mm, y), QPointF(g.plot.left(), y));
        // Labels are right-aligned in a 28.5 mm box that ends 1.5 mm left of the axis, past the 1
        // mm tick.
        const QRectF box(g.plot.left() - 30 * g.mm, y - metrics.height() / 2, 28.5 * g.mm,
                         metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, valueText(v, g.scale.decimals));
    }
    // The zero line, where bars start.
    painter.drawLine(QPointF(g.plot.left(), g.y(0)), QPointF(g.plot.right(), g.y(0)));
}

void drawCategoryLabels(QPainter& painter, const Geometry& g, const ReportChart& chart,
                        double extent)
{
    const QFont font = ItemStyle::defaultFont(kLabelPointSize);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A millimetre of slack: the widest label was measured, and must not be cut.
    const double room = extent - 0.5 * g.mm;
    // Limited by both the names given and the slots; a chart without categories has one slot but
    // no name to draw.
    for (int i = 0; i < chart.categories.size() && i < g.categories; ++i) {
        const double x = g.centre(i);
        if (chart.verticalLabels) {
            // Upright labels are cut to room and turned a quarter anticlockwise about a point 1 mm
            // under the plot, so each reads upwards and ends just below the plot.
            const QString text = metrics.elidedText(chart.categories.at(i), Qt::ElideRight, room);
            painter.save();
            painter.translate(x, g.plot.bottom() + g.mm);
            painter.rotate(-90);
            painter.drawText(QRectF(-room, -metrics.height() / 2, room, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            painter.restore();
        } else {
            // Horizontal labels are cut to the slot width and centred under their slot.
            const QString text =
                metrics.elidedText(chart.categories.at(i), Qt::ElideRight, g.slot());
            painter.drawText(
                QRectF(x - g.slot() / 2, g.plot.bottom() + g.mm, g.slot(), metrics.height()),
                Qt::AlignCenter, text);
        }
    }
}

void drawBar(QPainter& painter, const QRectF& body, const QColor& colour, bool up,
             const ReportChart& chart, double mm)
{
    // With a gradient the light end is at the zero line and the full colour at the bar's end,
    // whichever way the bar goes.
    if (!chart.cylinders) {
        painter.setPen(QPen(colour.darker(140), 0.15 * mm));
        if (chart.gradient) {
            QLinearGradient fade(up ? body.bottomLeft() : body.topLeft(),
                                 up ? body.topLeft() : body.bottomLeft());
            fade.setColorAt(0.0, colour.lighter(170));
            fade.setColorAt(1.0, colour);
            painter.setBrush(fade);
        } else {
            painter.setBrush(colour);
        }
        painter.drawRect(body);
        return;
    }
    // A cylinder: shaded round across its width, with an elliptic end showing its top.
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0.0, colour.darker(170));
    shade.setColorAt(0.35, colour.lighter(135));
    shade.setColorAt(1.0, colour.darker(190));
    // The end ellipse is 35% of the bar's width, at most 2 mm: a bar 4 mm wide gets 1.4 mm, one 10
    // mm wide gets 2 mm.
    const double cap = std::min(body.width() * 0.35, 2.0 * mm);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRect(body);
    const double baseY = up ? body.bottom() : body.top();
    const double endY = up ? body.top() : body.bottom();
    // The base ellipse has the body's shade and no outline, rounding off the base; the end ellipse
    // is lighter and outlined, showing the top face.
    painter.drawEllipse(QRectF(body.left(), baseY - cap / 2, body.width(), cap));
    painter.setPen(QPen(colour.darker(160), 0.1 * mm));
    painter.setBrush(colour.lighter(115));
    painter.drawEllipse(QRectF(body.left(), endY - cap / 2, body.width(), cap));
}

void drawBars(QPainter& painter, const Geometry& g, const ReportChart& chart)
{
    const QList<const ChartSeries*> bars = visibleOf(chart, ChartSeries::Kind::Bars);
    if (bars.isEmpty())
        return;
    // Each slot gives 70% to its group, split evenly between visible bar series and centred: a 20
    // mm slot with three series gives a 14 mm group of 4.67 mm bars starting 3 mm in.
    const double group = g.slot() * kGroupShare;
    const double width = group / bars.size();
    const double zero = g.y(0);
    for (qsizetype j = 0; j < bars.size(); ++j) {
        const ChartSeries& s = *bars.at(j);
        for (int i = 0; i < s.values.size() && i < g.categories; ++i) {
            const double v = s.values.at(i);
            if (v == 0.0)
                continue; // no stub of a bar where there is nothing
            const double left = g.plot.left() + i * g.slot() + (g.slot() - group) / 2 + j * width;
            const double y = g.y(v);
            // Bars run from the zero line to the value, so negative values hang below it; min and
            // max keep the rectangle's height positive.
            const QRectF body(QPointF(left, std::min(y, zero)),
                              QPointF(left + width, std::max(y, zero)));
            drawBar(painter, body, s.colour, v >= 0, chart, g.mm);
        }
    }
}

void drawLines(QPainter& painter, const Geometry& g, const ReportChart& chart)
{
    painter.setBrush(Qt::NoBrush);
    for (const ChartSeries* s : visibleOf(chart, ChartSeries::Kind::Line)) {
        QPolygonF points;
        // Points sit at slot centres, over the middle of each bar group; a series with fewer
        // values than slots simply stops early.
        for (int i = 0; i < s->values.size() && i < g.categories; ++i)
            points << QPointF(g.centre(i), g.y(s->values.at(i)));
        QPen pen(s->colour, s->lineWidthMm * g.mm, s->penStyle, Qt::FlatCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(points);
    }
}
} // namespace

ChartPainter::Scale ChartPainter::scaleFor(double minimum, double maximum)
{
    Scale scale;
    // The negated test is true for equal bounds and also when either is NaN.
    if (!(maximum > minimum)) {
        // Nothing to scale (no figures yet): whole euros, not fractions of one.
        scale.low = std::min(minimum, 0.0);
        scale.high = scale.low + 5.0;
        scale.step = 1.0;
        scale.decimals = 0;
        return scale;
    }
    // Aims at about six steps, rounding the rough step to 1, 2, 5 or 10 times a power of ten: 0 to
    // 1234 gives rough 205.7, magnitude 100, normal 2.06, step 200, low 0, high 1400.
    const double rough = (maximum - minimum) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double normal = rough / magnitude;
    const double factor = normal < 1.5 ? 1 : normal < 3 ? 2 : normal < 7 ? 5 : 10;
    scale.step = factor * magnitude;
    // The 1e-9 terms keep a bound that already lies on a step from moving a step outwards through
    // rounding.
    scale.low = std::floor(minimum / scale.step + 1e-9) * scale.step;
    scale.high = std::ceil(maximum / scale.step - 1e-9) * scale.step;
    // When that epsilon left high below maximum, it moves up a step so the largest value stays on
    // the scale.
    if (scale.high <= maximum - scale.step / 1000)
        scale.high += scale.step;
    // Decimals follow the step: 0.5 gives 1, 0.05 gives 2, any step from 1 up gives 0.
    scale.decimals = scale.step >= 1 ? 0 : int(std::ceil(-std::log10(scale.step) - 1e-9));
    return scale;
}

void ChartPainter::paint(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                         double unitsPerMm)
{
    const double mm = unitsPerMm;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    double top = frame.top() + drawTitle(painter, frame, chart, mm);
    top += drawLegend(painter, frame, chart, top, mm);

    Geometry g;
    g.mm = mm;
    // At least one slot, so a chart without categories still has a width to divide.
    g.categories = std::max(1, chart.categoryCount());
    g.scale = scaleFor(chart.minimum(), chart.maximum());
    const QFontMetricsF metrics(ItemStyle::defaultFont(kLabelPointSize), painter.device());
    // Only the two end labels are measured for the value column, plus 2.5 mm for the gap and tick.
    const double axisWidth =
        std::max(metrics.horizontalAdvance(valueText(g.scale.high, g.scale.decimals)),
                 metrics.horizontalAdvance(valueText(g.scale.low, g.scale.decimals))) +
        2.5 * mm;
    const double bottom = categoryLabelExtent(painter, frame, chart, mm);
    // The area leaves a millimetre on the right and the category-label band at the bottom.
    QRectF area(frame.left() + axisWidth, top, frame.width() - axisWidth - mm,
                frame.bottom() - bottom - top);
    // Depth as a share of the plot's smaller side keeps a wide chart from looking like a box.
    g.depth = chart.depth * std::min(area.width(), area.height()) * 0.6;
    // The plot gives up the depth at the top and right, where the shifted wall goes: depth 0.10 in
    // a 100 by 60 mm area gives 0.10 × 60 × 0.6 = 3.6 mm.
    g.plot =
        QRectF(area.left(), area.top() + g.depth, area.width() - g.depth, area.height() - g.depth);
    // When the title, legend and labels leave no plot, only the title and legend are drawn.
    if (g.plot.width() > 0 && g.plot.height() > 0) {
        drawWallAndGrid(painter, g);
        drawValueAxis(painter, g);
        drawBars(painter, g, chart);
        drawLines(painter, g, chart);
        drawCategoryLabels(painter, g, chart, bottom);
    }
    painter.restore();
}
