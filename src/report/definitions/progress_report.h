#pragma once

#include "core/budget/budget_comparison_row.h"
#include "report/banded_report.h"
#include "report/chart/report_chart.h"
#include "report/definitions/element_pool.h"

#include <memory>

class ReportChartHolder;
class ReportLabel;
class ReportPageFrame;
class Settings;

// A progress report: the income (or expense) lines of a budget beside the books as a table
// of budget, actual and difference, with a bar chart of budget and actual below it that
// takes the room the table leaves. Until a comparison was built it says so in its table.
class ProgressReport : public BandedReport
{
    Q_OBJECT
public:
    enum class Kind
    {
        Income,
        Expenses,
    };
    static constexpr const char* IncomeReportName = "TQuickReport15";
    static constexpr const char* ExpensesReportName = "TQuickReport16";
    static constexpr const char* NotBuiltText = "Nog geen vergelijking opgebouwd";

    ProgressReport(Kind kind, const Settings& settings, QObject* parent = nullptr);
    ~ProgressReport() override;

    // Empties the table and the chart (the comparison is being rebuilt).
    void clear();
    // Fills row `row` (1-based) of the table; another row number changes nothing.
    void vuljuisteregel(int row, const BudgetComparisonRow& line);
    // Adds the line's bars and places the chart below the rows filled so far.
    void addBars(const BudgetComparisonRow& line);
    void placeChart();

    // The main window's report year and the compared budget's description, for the title.
    void setTitles(const QString& reportYear, const QString& budgetName);

    Kind kind() const { return m_kind; }
    int rowCount() const { return m_filledRows; }
    int maxRows() const;
    const BudgetComparisonRow& row(int row) const { return m_rows.at(row - 1); }
    bool built() const { return m_built; }
    ReportChart& chart() { return m_chart; }
    QRectF chartGeometry() const;
    ReportPageFrame& frame() const { return *m_frame; }

private:
    void layOut();
    void placeCell(const QString& text, double left, double width, double top, bool bold,
                   Qt::Alignment align);
    double mmPerUnit() const;

    Kind m_kind;
    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_detail = nullptr;
    ReportChartHolder* m_chartHolder = nullptr;
    std::unique_ptr<ElementPool<ReportLabel>> m_labels;
    ReportChart m_chart;
    QList<BudgetComparisonRow> m_rows;
    int m_filledRows = 0;
    bool m_built = false;
    QString m_reportYear;
    QString m_budgetName;
};
