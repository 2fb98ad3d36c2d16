#pragma once

#include <QStringList>

struct ReportChart;

// The looks of the budget comparison's charts: flat or with depth, bars plain, shaded or
// as cylinders.
enum class ChartLook
{
    Normal,
    Gradient,
    Normal3D,
    Gradient3D,
    Cylinder3D,
};

namespace ChartLooks {
// "Normaal", "Gradient", "3D normaal", "3D gradient", "3D cylinder", in the enum's order.
QStringList names();
void apply(ReportChart& chart, ChartLook look);
bool is3D(const ReportChart& chart);
} // namespace ChartLooks
