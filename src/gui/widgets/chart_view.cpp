#include "gui/widgets/chart_view.h"

#include "report/chart/chart_painter.h"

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
    ChartPainter::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), m_chart, unitsPerMm);
}
