#pragma once

#include <QRectF>

#include "report/chart/report_chart.h"

class QPainter;

// Draws a ReportChart into a rectangle of any painter, as vectors: the title, the legend,
// a white back wall with the value grid, the bars and lines, and the axis texts. It needs
// no widget, so a chart prints into a report page exactly as it is previewed.
class ChartPainter
{
public:
    // `unitsPerMm` tells how many of the painter's units make a millimetre, so texts and
    // lines keep their printed size whatever the frame's size.
    static void paint(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                      double unitsPerMm);

    // The value axis: a round step that gives about six intervals over the values.
    struct Scale
    {
        double low = 0.0;
        double high = 1.0;
        double step = 1.0;
        int decimals = 0;
    };
    static Scale scaleFor(double minimum, double maximum);
};
