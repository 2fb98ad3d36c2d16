#pragma once

#include <QRectF>

#include "report/chart/report_chart.h"

class BandedReport;
class ReportBand;
class ReportChartHolder;
class ReportPageFrame;

// Puts a chart into a report band: a holder that draws the chart, as vectors, into its frame
// whenever the band prints. The chart is read when it draws, so it can be refilled between
// runs.
namespace ChartReportFrame {
ReportChartHolder* addChart(ReportBand& band, const QRectF& geometryMm, const ReportChart& chart);
// The height a detail band may take on one page between the frame's header, whose logo
// area follows the settings, and its footer.
double pageRoomMm(const BandedReport& report, const ReportPageFrame& frame);
} // namespace ChartReportFrame
