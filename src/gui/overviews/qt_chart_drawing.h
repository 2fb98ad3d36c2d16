#pragma once

#include <QRectF>

class QPainter;
struct ReportChart;

// Draws a report's chart with Qt Charts: the chart is laid out at its printed size and its
// scene rendered into the page, so it prints as vectors and sharp at any resolution.
class QtChartDrawing
{
public:
    static void draw(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                     double unitsPerMm);
    // Makes draw() the way every report draws its charts.
    static void install();
};
