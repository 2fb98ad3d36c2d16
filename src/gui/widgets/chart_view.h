#pragma once

#include <QWidget>

#include "report/chart/report_chart.h"

// Shows a chart on screen, drawn by the same painter as in the reports, so the window's
// chart and the printed one look alike.
class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(const ReportChart& chart, QWidget* parent = nullptr);

    ReportChart& chart() { return m_chart; }
    const ReportChart& chart() const { return m_chart; }
    // Call after changing chart(): repaints.
    void chartChanged() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReportChart m_chart;
};
