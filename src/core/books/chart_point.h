#pragma once

#include <QString>

// One value of a chart series with the label it carries on the category axis.
struct ChartPoint
{
    QString label;
    double value = 0.0;
    // The account the value is the balance of; 0 when it stands for none.
    int account = 0;
};
