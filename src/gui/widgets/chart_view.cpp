#include "gui/widgets/chart_view.h"

#include "report/chart/chart_drawing.h"

#include <QPainter>

ChartView::ChartView(const ReportChart& chart, QWidget* parent) : QWidget(parent), m_chart(chart)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double unitsPerMm = logicalDpiX() / 25.4;
    // The same drawing as the print, so the screen shows what will be printed.
    ChartDrawing::draw(painter, QRectF(rect()).adjusted(4, 4, -4, -4), m_chart, unitsPerMm);
}
