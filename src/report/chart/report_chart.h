#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// One series of a chart: bars or a line over the chart's categories, value i belonging to
// category i.
struct ChartSeries
{
    enum class Kind
    {
        Bars,
        Line,
    };

    QString name;
    Kind kind = Kind::Bars;
    QColor colour;
    Qt::PenStyle penStyle = Qt::SolidLine;
    // Line width in millimetres.
    double lineWidthMm = 0.5;
    bool visible = true;
    bool inLegend = true;
    QList<double> values;
};

// What a chart shows, independent of any widget: a category axis, a value axis and the
// series drawn over them. ChartPainter draws it into any painter as vectors.
struct ReportChart
{
    // Empty: no title.
    QString title;
    QColor titleColour = Qt::blue;
    bool titleFramed = false;
    bool legend = false;
    // Category texts drawn upright (turned 270 degrees) under the axis.
    bool verticalLabels = false;
    // The value axis starts at 0 whatever the values; otherwise it takes in negative values.
    bool zeroMinimum = false;
    // Bars drawn as cylinders rather than flat blocks.
    bool cylinders = true;
    // Flat bars shaded from light to their colour rather than filled plainly.
    bool gradient = false;
    // The depth of the plot's floor and back wall, as a share of the plot's smaller side.
    double depth = 0.0;
    QStringList categories;
    QList<ChartSeries> series;

    int categoryCount() const;
    // The range of the visible values, with 0 always inside it.
    double maximum() const;
    double minimum() const;
};
