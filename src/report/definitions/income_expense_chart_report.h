#pragma once

#include "core/books/income_expense_bars.h"
#include "report/banded_report.h"
#include "report/chart/report_chart.h"

#include <memory>

class DataModule;
class ReportChartHolder;
class ReportPageFrame;
class Settings;

// "Grafiek 1": the balances of the income accounts as green bars above those of the expense
// accounts as red bars, each chart with its own title.
class IncomeExpenseChartReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQR1";
    static constexpr const char* Caption = "Overzicht inkomsten/uitgaven van";
    static constexpr const char* FooterCaption = "Overzicht van ";

    IncomeExpenseChartReport(DataModule& data, const Settings& settings, QObject* parent = nullptr);
    ~IncomeExpenseChartReport() override;

    // Reads the accounts and refills both charts; fails with the Dutch message when they
    // could not be read.
    Result fill();
    // Refills the charts from bars already computed.
    void fill(const IncomeExpenseBars& bars);

    const ReportChart& incomeChart() const { return m_income; }
    const ReportChart& expenseChart() const { return m_expenses; }
    ReportPageFrame& frame() const { return *m_frame; }

private:
    void layOut();

    DataModule& m_data;
    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportChart m_income;
    ReportChart m_expenses;
    ReportBand* m_band = nullptr;
    ReportChartHolder* m_upper = nullptr;
    ReportChartHolder* m_lower = nullptr;
};
