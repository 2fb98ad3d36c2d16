/*
 * Renders a ReportChart into a rectangle of a painter with Qt Charts. draw() builds a QChart in a
 * throwaway scene, adds a category axis below and a value axis on the left, and adds all visible
 * bars as one grouped series and each visible line as its own series. It then lays the chart out
 * at the frame's printed size in points and renders the scene scaled into the frame. install()
 * registers draw() with ChartDrawing, so report pages reach it through that hook.
 */
#include "gui/overviews/qt_chart_drawing.h"

#include "core/amount_format.h"

#include "report/chart/chart_drawing.h"
#include "report/chart/chart_painter.h"
#include "report/item_style.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>

namespace {
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLabelPointSize = 7;
constexpr double kTitlePointSize = 11;

QBarCategoryAxis* categoryAxis(const ReportChart& chart)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(chart.categories);
    axis->setLabelsFont(ItemStyle::defaultFont(kLabelPointSize));
    if (chart.verticalLabels)
        axis->setLabelsAngle(-90);
    return axis;
}

QValueAxis* valueAxis(const ReportChart& chart)
{
    // The axis takes its range and step from ChartPainter's scale for the data's extremes, so bars
    // and lines share one value axis.
    const ChartPainter::Scale scale = ChartPainter::scaleFor(chart.minimum(), chart.maximum());
    auto* axis = new QValueAxis;
    axis->setRange(scale.low, scale.high);
    // Tick count is intervals plus one: low 0, high 1000, step 250 gives 4 intervals and 5 ticks;
    // lround keeps a quotient such as 3.9999 from dropping a tick.
    axis->setTickCount(int(std::lround((scale.high - scale.low) / scale.step)) + 1);
    // With 2 decimals the format becomes "%.2f".
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
    axis->setLabelsFont(ItemStyle::defaultFont(kLabelPointSize));
    return axis;
}

// Qt Charts draws flat bars; a cylinder is suggested by shading across the bar, a gradient
// by shading from light at the top to the bar's colour.
QBrush barBrush(const ReportChart& chart, const QColor& colour)
{
    if (!chart.cylinders && !chart.gradient)
        return colour;
    // Cylinders shade left to right across the bar, gradients top to bottom; ObjectMode makes 0 to
    // 1 span each bar's own rectangle.
    QLinearGradient shade =
        chart.cylinders ? QLinearGradient(0, 0, 1, 0) : QLinearGradient(0, 0, 0, 1);
    shade.setCoordinateMode(QGradient::ObjectMode);
    if (chart.cylinders) {
        shade.setColorAt(0, colour.darker(140));
        shade.setColorAt(0.4, colour.lighter(140));
        shade.setColorAt(1, colour.darker(160));
    } else {
        shade.setColorAt(0, colour.lighter(170));
        shade.setColorAt(1, colour);
    }
    return shade;
}

// All visible bar series go into one QBarSeries, so their bars stand side by side within each
// category.
void addBars(QChart& qchart, const ReportChart& chart, QAbstractAxis* x, QAbstractAxis* y)
{
    auto* bars = new QBarSeries;
    QList<QBarSet*> hiddenFromLegend;
    for (const ChartSeries& series : chart.series) {
        if (!series.visible || series.kind != ChartSeries::Kind::Bars)
            continue;
        auto* set = new QBarSet(series.name);
        set->setColor(series.colour);
        set->setBrush(barBrush(chart, series.colour));
        set->setBorderColor(series.colour.darker(130));
        for (double value : series.values)
            set->append(value);
        bars->append(set);
        if (!series.inLegend)
            hiddenFromLegend.append(set);
    }
    // With no bar series the empty QBarSeries is deleted here, because it was never added to the
    // chart that would own it.
    if (bars->count() == 0) {
        delete bars;
        return;
    }
    qchart.addSeries(bars);
    bars->attachAxis(x);
    bars->attachAxis(y);
    // Legend markers exist only after addSeries, so the series kept out of the legend are hidden
    // here, matched by their bar set.
    for (QLegendMarker* marker : qchart.legend()->markers(bars))
        if (auto* barMarker = qobject_cast<QBarLegendMarker*>(marker))
            marker->setVisible(!hiddenFromLegend.contains(barMarker->barset()));
}

void addLines(QChart& qchart, const ReportChart& chart, QAbstractAxis* x, QAbstractAxis* y)
{
    for (const ChartSeries& series : chart.series) {
        if (!series.visible || series.kind != ChartSeries::Kind::Line)
            continue;
        auto* line = new QLineSeries;
        line->setName(series.name);
        // The line's points stand over the middle of their categories.
        for (int i = 0; i < series.values.size(); ++i)
            line->append(i, series.values.at(i));
        // Line width is given in millimetres and converted to points, the unit the chart is laid
        // out in.
        line->setPen(QPen(series.colour, series.lineWidthMm * kPointsPerMm, series.penStyle));
        qchart.addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        for (QLegendMarker* marker : qchart.legend()->markers(line))
            marker->setVisible(series.inLegend);
    }
}

void dress(QChart& qchart, const ReportChart& chart)
{
    // The scene is rendered once, straight away, so animation is off and the render shows the
    // finished chart.
    qchart.setAnimationOptions(QChart::NoAnimation);
    // The value axis writes its figures with the decimal sign in force, as amounts do.
    qchart.setLocale(AmountFormat::dutchAmounts() ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                                  : QLocale::c());
    qchart.setLocalizeNumbers(true);
    qchart.setBackgroundRoundness(0);
    qchart.setTitle(chart.title);
    qchart.setTitleFont(ItemStyle::defaultFont(kTitlePointSize, true));
    qchart.setTitleBrush(chart.titleColour);
    qchart.legend()->setVisible(chart.legend);
    qchart.legend()->setAlignment(Qt::AlignTop);
    qchart.legend()->setFont(ItemStyle::defaultFont(kLabelPointSize));
}
} // namespace

// Frame units are converted to points: a frame 500 units wide at 10 units per mm is 50 mm, about
// 141.7 points.
void QtChartDrawing::draw(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                          double unitsPerMm)
{
    // Laid out in points at the printed size, so texts and lines keep their paper size.
    const QSizeF size(frame.width() / unitsPerMm * kPointsPerMm,
                      frame.height() / unitsPerMm * kPointsPerMm);
    QGraphicsScene scene;
    auto* qchart = new QChart; // the scene owns it
    scene.addItem(qchart);
    dress(*qchart, chart);
    QBarCategoryAxis* x = categoryAxis(chart);
    QValueAxis* y = valueAxis(chart);
    qchart->addAxis(x, Qt::AlignBottom);
    qchart->addAxis(y, Qt::AlignLeft);
    addBars(*qchart, chart, x, y);
    addLines(*qchart, chart, x, y);
    // Geometry is set and the layout activated before rendering, so the axes, legend and plot area
    // are placed when the scene is painted.
    qchart->setGeometry(QRectF(QPointF(0, 0), size));
    qchart->layout()->activate();
    // The scene rectangle equals the chart, and both have the frame's proportions, so rendering
    // fills the frame without distortion.
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    // Save and restore keep the antialiasing hint from leaking into the caller's later painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, frame, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
}

void QtChartDrawing::install()
{
    ChartDrawing::install(&QtChartDrawing::draw);
}
