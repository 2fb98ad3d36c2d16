#pragma once

#include <QRectF>
#include <functional>

#include "report/chart/report_chart.h"

class QPainter;

// How a chart is drawn into a report page. The program draws with Qt Charts, which needs
// the widget layer and so is installed by it; without that (a report rendered where no
// widgets exist) ChartPainter draws the same chart.
class ChartDrawing
{
public:
    using Drawer = std::function<void(QPainter& painter, const QRectF& frame,
                                      const ReportChart& chart, double unitsPerMm)>;

    static void install(Drawer drawer);
    static void draw(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                     double unitsPerMm);
};
