/*
 * Helpers shared by the chart reports: one adds a band element that draws a given chart in vector
 * units, the other computes how much height a detail band may use between the page frame's header
 * and its footer.
 */
#include "report/definitions/chart_report_frame.h"

#include "report/banded_report.h"
#include "report/chart/chart_drawing.h"
#include "report/item_style.h"
#include "report/report_band.h"
#include "report/report_chart_holder.h"
#include "report/report_page_frame.h"
#include "report/text_measure.h"
#include "report/vector_recording.h"

namespace ChartReportFrame {

ReportChartHolder* addChart(ReportBand& band, const QRectF& geometryMm, const ReportChart& chart)
{
    auto* holder = band.add<ReportChartHolder>();
    holder->setGeometry(geometryMm);
    // The chart is captured by reference, so it must outlive the holder, and every draw uses its
    // contents at that moment.
    holder->setDrawing([&chart](QPainter& painter, const QRectF& frame) {
        ChartDrawing::draw(painter, frame, chart, VectorRecording::unitsPerMm());
    });
    return holder;
}

double pageRoomMm(const BandedReport& report, const ReportPageFrame& frame)
{
    // The footer's room is one line of footer text plus 2 mm.
    const double footer =
        TextMeasure::lineHeightMm(ItemStyle::defaultFont(ReportPageFrame::kFooterPointSize)) + 2;
    // A little air, so rounding never pushes the chart onto a page of its own.
    return report.pageSettings().bodyRectMm().height() - frame.headerContentTop() - footer - 4;
}

} // namespace ChartReportFrame
