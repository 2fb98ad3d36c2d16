/*
 * Derives the figures the chart painter scales by: how many category slots to draw, and the span
 * of the visible values, which always includes zero.
 */
#include "report/chart/report_chart.h"

#include <algorithm>

int ReportChart::categoryCount() const
{
    // Longest of the category list and every series, hidden ones included: two names and a series
    // of five values give five slots.
    qsizetype count = categories.size();
    for (const ChartSeries& s : series)
        count = std::max(count, s.values.size());
    return int(count);
}

double ReportChart::maximum() const
{
    double top = 0.0;
    for (const ChartSeries& s : series)
        if (s.visible)
            for (double v : s.values)
                top = std::max(top, v);
    return top;
}

double ReportChart::minimum() const
{
    if (zeroMinimum)
        return 0.0;
    double bottom = 0.0;
    for (const ChartSeries& s : series)
        if (s.visible)
            for (double v : s.values)
                bottom = std::min(bottom, v);
    return bottom;
}
