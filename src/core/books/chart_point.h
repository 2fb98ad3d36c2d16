#pragma once

#include <QString>

// One value of a chart series with the label it carries on the category axis.
struct ChartPoint
{
    QString label;
    double value = 0.0;
};
