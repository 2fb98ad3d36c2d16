/*
 * Maps each ChartLook onto three ReportChart fields: depth, gradient and cylinders.
 */
#include "report/chart/chart_look.h"

#include "report/chart/report_chart.h"

namespace {
constexpr double kDepth = 0.10;
}

namespace ChartLooks {

QStringList names()
{
    return {QStringLiteral("Normaal"), QStringLiteral("Gradient"), QStringLiteral("3D normaal"),
            QStringLiteral("3D gradient"), QStringLiteral("3D cylinder")};
}

void apply(ReportChart& chart, ChartLook look)
{
    // Depth is a share, not millimetres: ChartPainter multiplies it by the plot's smaller side and
    // 0.6, so 0.10 gives 6% of that side.
    const bool depth = look == ChartLook::Normal3D || look == ChartLook::Gradient3D ||
                       look == ChartLook::Cylinder3D;
    chart.depth = depth ? kDepth : 0.0;
    chart.gradient = look == ChartLook::Gradient || look == ChartLook::Gradient3D;
    chart.cylinders = look == ChartLook::Cylinder3D;
}

// Reads depth alone, so depth set by other means counts as 3D too.
bool is3D(const ReportChart& chart)
{
    return chart.depth > 0.0;
}

} // namespace ChartLooks
