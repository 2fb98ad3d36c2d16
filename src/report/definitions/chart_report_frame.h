#pragma once

#include <QRectF>

#include "report/chart/report_chart.h"

class ReportBand;
class ReportChartHolder;

// Puts a chart into a report band: a holder that draws the chart, as vectors, into its frame
// whenever the band prints. The chart is read when it draws, so it can be refilled between
// runs.
namespace ChartReportFrame {
ReportChartHolder* addChart(ReportBand& band, const QRectF& geometryMm, const ReportChart& chart);
}
