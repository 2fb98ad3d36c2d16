/*
 * Keeps one process-wide chart drawer; draw uses it when one is installed and falls back to
 * ChartPainter otherwise.
 */
#include "report/chart/chart_drawing.h"

#include "report/chart/chart_painter.h"

namespace {
ChartDrawing::Drawer& installedDrawer()
{
    static ChartDrawing::Drawer drawer;
    return drawer;
}
} // namespace

void ChartDrawing::install(Drawer drawer)
{
    installedDrawer() = std::move(drawer);
}

void ChartDrawing::draw(QPainter& painter, const QRectF& frame, const ReportChart& chart,
                        double unitsPerMm)
{
    if (installedDrawer())
        installedDrawer()(painter, frame, chart, unitsPerMm);
    else
        ChartPainter::paint(painter, frame, chart, unitsPerMm);
}
