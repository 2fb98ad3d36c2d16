#include "report/definitions/chart_report_frame.h"

#include "report/chart/chart_painter.h"
#include "report/report_band.h"
#include "report/report_chart_holder.h"
#include "report/vector_recording.h"

namespace ChartReportFrame {

ReportChartHolder* addChart(ReportBand& band, const QRectF& geometryMm, const ReportChart& chart)
{
    auto* holder = band.add<ReportChartHolder>();
    holder->setGeometry(geometryMm);
    holder->setDrawing([&chart](QPainter& painter, const QRectF& frame) {
        ChartPainter::paint(painter, frame, chart, VectorRecording::unitsPerMm());
    });
    return holder;
}

} // namespace ChartReportFrame
