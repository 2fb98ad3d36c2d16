#pragma once

#include <functional>

#include "gui/app/page.h"
#include "report/chart/chart_look.h"

class ChartView;
class ProgressReport;
class QButtonGroup;
class QCheckBox;
class QStackedLayout;
class QTableView;
class TableModel;

// "Vergelijk begroting-voortgang": the chosen stored budget set against the books, line by
// line, as bar charts on screen and as the two progress reports.
class BudgetComparisonWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm35";

    explicit BudgetComparisonWindow(PageContext& context, QWidget* parent = nullptr);

    // The progress reports are made after this window; they hand themselves over.
    void setPrint(ProgressReport* report);
    void setReportYear(std::function<QString()> reportYear)
    {
        m_reportYear = std::move(reportYear);
    }

    // " Opbouw": builds the comparison of the chosen budget into all four charts and both
    // reports.
    void SRColorButton2Click();
    void RadioGroup1Click(ChartLook look);
    ChartView* incomeChart() const { return m_incomeChart; }
    ChartView* expenseChart() const { return m_expenseChart; }

protected:
    void onShow() override;

private:
    QWidget* buildContent();
    QWidget* buildLooks(QWidget* parent);
    void showChart(bool income);
    void printReport(ProgressReport* report);
    // The year before the chosen budget's, when its archive exists; 0 otherwise.
    int archivedYearBefore() const;
    void offerPreviousYear();

    TableModel* m_records = nullptr;
    QTableView* m_grid = nullptr;
    ChartView* m_incomeChart = nullptr;
    ChartView* m_expenseChart = nullptr;
    QStackedLayout* m_charts = nullptr;
    QCheckBox* m_previousYear = nullptr;
    ProgressReport* m_incomePrint = nullptr;
    ProgressReport* m_expensePrint = nullptr;
    std::function<QString()> m_reportYear;
};
