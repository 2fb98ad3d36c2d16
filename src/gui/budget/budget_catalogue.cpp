/*
 * Creates the budget pages and their prints as catalogue entries. Each creator returns a new
 * object. The two progress reports and the budget window find their partner by its registered
 * name, so that partner has to exist first.
 */
#include "gui/budget/budget_catalogue.h"

#include "gui/app/main_window.h"
#include "gui/app/shell.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/budget/budget_window.h"
#include "report/definitions/budget_report.h"
#include "report/definitions/progress_report.h"

namespace {
QObject* progress(Shell& shell, ProgressReport::Kind kind)
{
    auto* report = new ProgressReport(kind, shell.settings());
    // When no comparison window is found under its form name, the report is still returned but no
    // window will show or print it.
    if (auto* window = shell.find<BudgetComparisonWindow>(
            QString::fromLatin1(BudgetComparisonWindow::FormName)))
        window->setPrint(report);
    return report;
}
} // namespace

QObject* BudgetCatalogue::createComparisonWindow(Shell& shell)
{
    auto* window = new BudgetComparisonWindow(shell.context());
    // The lambda holds shell by reference and asks the main window for the year each time it runs.
    // The year is therefore current at build time, and the shell has to outlive the window.
    window->setReportYear([&shell] { return shell.mainWindow().reportYear(); });
    return window;
}

QObject* BudgetCatalogue::createIncomeProgress(Shell& shell)
{
    return progress(shell, ProgressReport::Kind::Income);
}

QObject* BudgetCatalogue::createExpenseProgress(Shell& shell)
{
    return progress(shell, ProgressReport::Kind::Expenses);
}

QObject* BudgetCatalogue::createBudgetReport(Shell& shell)
{
    return new BudgetReport(shell.settings());
}

QObject* BudgetCatalogue::createBudgetWindow(Shell& shell)
{
    return new BudgetWindow(
        shell.context(), shell.find<BudgetReport>(QString::fromLatin1(BudgetReport::ReportName)));
}
