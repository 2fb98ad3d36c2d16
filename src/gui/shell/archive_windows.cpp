#include "gui/shell/archive_windows.h"

#include "gui/app/processed_notice.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/maintenance/help_viewer_window.h"
#include "gui/members/contributions_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/archive_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/open_items_overview_window.h"
#include "gui/shell/main_window.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/contribution_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"
#include "report/definitions/progress_report.h"

#include <QSet>

// Decides which windows may open while an archived year is shown, and words the refusal for all
// others. mayOpen checks the window id's name against a fixed set of form and report names.
// refusal builds the message that names the year being shown.
bool ArchiveWindows::mayOpen(WindowId id)
{
    // Built once, on the first call, from the windows' and reports' own name constants, so
    // renaming a form's constant keeps it in the set.
    static const QSet<QString> names{
        QLatin1String(MainWindow::FormName),
        QLatin1String(ArchiveWindow::FormName),
        QLatin1String(JournalOverviewWindow::FormName),
        QLatin1String(AccountOverviewWindow::FormName),
        QLatin1String(OpenItemsOverviewWindow::ReceivablesFormName),
        QLatin1String(OpenItemsOverviewWindow::PayablesFormName),
        QLatin1String(BudgetComparisonWindow::FormName),
        QLatin1String(ContributionsWindow::FormName),
        QLatin1String(HelpViewerWindow::FormName),
        QLatin1String(ProcessedNotice::FormName),
        QLatin1String(BalanceSheetReport::ReportName),
        QLatin1String(IncomeStatementReport::ReportName),
        QLatin1String(IncomeExpenseChartReport::ReportName),
        QLatin1String(MonthlyChartReport::ReportName),
        QLatin1String(JournalReport::ReportName),
        QLatin1String(OpenItemsReport::ReceivablesName),
        QLatin1String(OpenItemsReport::PayablesName),
        QLatin1String(AccountMutationsReport::ReportName),
        QLatin1String(ProgressReport::IncomeReportName),
        QLatin1String(ProgressReport::ExpensesReportName),
        QLatin1String(ContributionReport::ReportName),
    };
    // Matching is by exact name: any window whose name is not listed, including one added later,
    // is refused.
    return names.contains(id.name());
}

QString ArchiveWindows::refusal(int year)
{
    // The shown year fills %1; the message tells the user to go back to the current year before
    // booking or changing anything.
    return QStringLiteral("Nu het archief van %1 wordt getoond, kunnen alleen de overzichten "
                          "worden geopend. Klik eerst op \"Terug naar het lopende jaar\" om te "
                          "boeken of iets te veranderen.")
        .arg(year);
}
