#pragma once

#include "core/books/monthly_figures.h"
#include "report/banded_report.h"
#include "report/chart/report_chart.h"

#include <memory>

class DataModule;
class ReportChartHolder;
class ReportPageFrame;
class Settings;

// "Grafiek 2": income and expenses per month of the book year as bars, their running means
// as lines and the yearly means as dashed lines.
class MonthlyChartReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport14";

    MonthlyChartReport(DataModule& data, const Settings& settings, QObject* parent = nullptr);
    ~MonthlyChartReport() override;

    // Reads the journal and refills the chart. `bars` shows the monthly bars, `means` the
    // running means; the yearly means always show. `emptyJournalYear` labels the columns
    // when the journal has no line. Fails with the Dutch message when the journal could not
    // be read.
    Result fill(bool bars, bool means, int emptyJournalYear);
    void fill(const MonthlyFigures& figures, bool bars, bool means);

    const ReportChart& chart() const { return m_chart; }
    ReportPageFrame& frame() const { return *m_frame; }

private:
    void layOut();

    DataModule& m_data;
    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportChart m_chart;
    ReportBand* m_band = nullptr;
    ReportChartHolder* m_holder = nullptr;
};
