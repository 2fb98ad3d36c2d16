/*
 * Creates the budget windows and reports for the shell, and wires the comparison window and the
 * budget window to the prints they use.
 */
#include "gui/shell/budget_catalogue.h"

#include "gui/budget/budget_comparison_window.h"
#include "gui/budget/budget_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "report/definitions/budget_report.h"
#include "report/definitions/progress_report.h"

QObject* BudgetCatalogue::createComparisonWindow(Shell& shell)
{
    auto* window = new BudgetComparisonWindow(shell.context());
    // The year is read from the main window each time it is needed, so the shell must outlive the
    // window.
    window->setReportYear([&shell] { return shell.mainWindow().reportYear(); });
    for (const WindowId print : {WindowId(ProgressReport::IncomeReportName),
                                 WindowId(ProgressReport::ExpensesReportName)}) {
        // A print the shell does not return is skipped; each one it finds is passed to setPrint.
        if (auto* report = shell.find<ProgressReport>(print))
            window->setPrint(report);
    }
    return window;
}

QObject* BudgetCatalogue::createIncomeProgress(Shell& shell)
{
    return new ProgressReport(ProgressReport::Kind::Income, shell.settings());
}

QObject* BudgetCatalogue::createExpenseProgress(Shell& shell)
{
    return new ProgressReport(ProgressReport::Kind::Expenses, shell.settings());
}

QObject* BudgetCatalogue::createBudgetReport(Shell& shell)
{
    return new BudgetReport(shell.settings());
}

QObject* BudgetCatalogue::createBudgetWindow(Shell& shell)
{
    // The budget window gets the shell's budget report, looked up under its report name.
    return new BudgetWindow(shell.context(),
                            shell.find<BudgetReport>(WindowId(BudgetReport::ReportName)));
}
