/*
 * Makes the overview windows and their prints, and runs the launchers that fill a statement or
 * chart before previewing it. An overview is given its print through shell.find, so asking for the
 * window also makes the print if it was not made yet, and the shell keeps one of each. A launcher
 * receives the object the shell already made or looked up and casts it back to its report type. It
 * returns quietly when the cast fails or the report is not Available. A failed fill shows an error
 * dialog and ends before the preview.
 */
#include "gui/shell/overviews_catalogue.h"

#include "gui/app/dialogs.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/archive_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/open_items_overview_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"

#include <QDate>

namespace {
// The statement prints even when last year's archive cannot be read; the treasurer hears
// why its column is missing first.
template <typename Report> void fillStatement(Shell& shell, QObject& object, Page& from)
{
    // One template serves both statements; an object of any other type casts to null and nothing
    // happens.
    auto* report = qobject_cast<Report*>(&object);
    if (!report || !report->Available())
        return;
    // Comparison is set before toonsaldo fills the report; the main window's year box goes in as
    // text.
    report->setComparing(shell.mainWindow().comparesPreviousYear());
    if (const Result filled = report->toonsaldo(shell.mainWindow().reportYear()); !filled) {
        from.dialogs().error(&from, filled.error);
        return;
    }
    // The note comes only after a successful fill and is shown as information, not as an error, so
    // the preview below still follows.
    if (!report->comparisonNote().isEmpty())
        from.dialogs().information(&from, report->comparisonNote());
    ReportPreviewDialog::previewOrExplain(*report, from);
}

QObject* openItemsReport(Shell& shell, OpenItemsReport::Kind kind)
{
    // Only Payables takes the payables table; every other kind, Receivables included, gets the
    // receivables table.
    const bool payables = kind == OpenItemsReport::Kind::Payables;
    return new OpenItemsReport(
        kind, payables ? shell.data().betalentabel : shell.data().ontvangentabel, shell.settings());
}

QObject* openItemsOverview(Shell& shell, OpenItemsOverviewWindow::Kind kind, WindowId print)
{
    // find may return null when the print's row has no creator; the window is then given a null
    // print.
    auto* window = new OpenItemsOverviewWindow(shell.context(), kind);
    window->setPrint(shell.find<BandedReport>(print));
    return window;
}

} // namespace

QObject* OverviewsCatalogue::createJournalReport(Shell& shell)
{
    return new JournalReport(shell.data().journaaltabel, shell.settings());
}

QObject* OverviewsCatalogue::createArchiveWindow(Shell& shell)
{
    // The callback lets the main window update its title, ledger line and buttons each time the
    // archive window changes the view.
    return new ArchiveWindow(shell.context(), shell.archiveView(),
                             [&shell] { shell.mainWindow().followArchive(); });
}

QObject* OverviewsCatalogue::createJournalOverview(Shell& shell)
{
    // Unlike the other overviews, this window cannot be made without its print. With no journal
    // report it returns null, which adopt ignores, and open then shows nothing.
    auto* print = shell.find<JournalReport>(WindowId(JournalReport::ReportName));
    if (!print)
        return nullptr;
    auto* window = new JournalOverviewWindow(shell.context(), *print);
    window->setArchiveView(&shell.archiveView());
    return window;
}

void OverviewsCatalogue::launchBalanceSheet(Shell& shell, QObject& report, Page& from)
{
    fillStatement<BalanceSheetReport>(shell, report, from);
}

void OverviewsCatalogue::launchIncomeStatement(Shell& shell, QObject& report, Page& from)
{
    fillStatement<IncomeStatementReport>(shell, report, from);
}

QObject* OverviewsCatalogue::createPayablesOverview(Shell& shell)
{
    return openItemsOverview(shell, OpenItemsOverviewWindow::Kind::Payables,
                             WindowId(OpenItemsReport::PayablesName));
}

QObject* OverviewsCatalogue::createReceivablesOverview(Shell& shell)
{
    return openItemsOverview(shell, OpenItemsOverviewWindow::Kind::Receivables,
                             WindowId(OpenItemsReport::ReceivablesName));
}

QObject* OverviewsCatalogue::createPayablesReport(Shell& shell)
{
    return openItemsReport(shell, OpenItemsReport::Kind::Payables);
}

QObject* OverviewsCatalogue::createReceivablesReport(Shell& shell)
{
    return openItemsReport(shell, OpenItemsReport::Kind::Receivables);
}

QObject* OverviewsCatalogue::createAccountMutationsReport(Shell& shell)
{
    return new AccountMutationsReport(shell.data(), shell.settings());
}

QObject* OverviewsCatalogue::createAccountOverview(Shell& shell)
{
    auto* window = new AccountOverviewWindow(shell.context());
    window->setPrint(
        shell.find<AccountMutationsReport>(WindowId(AccountMutationsReport::ReportName)));
    return window;
}

void OverviewsCatalogue::launchIncomeExpenseChart(Shell&, QObject& object, Page& from)
{
    auto* report = qobject_cast<IncomeExpenseChartReport*>(&object);
    if (!report || !report->Available())
        return;
    // This fill takes no arguments, so the shell goes unused here.
    if (const Result filled = report->fill(); !filled) {
        from.dialogs().error(&from, filled.error);
        return;
    }
    ReportPreviewDialog::previewOrExplain(*report, from);
}

void OverviewsCatalogue::launchMonthlyChart(Shell& shell, QObject& object, Page& from)
{
    auto* report = qobject_cast<MonthlyChartReport*>(&object);
    if (!report || !report->Available())
        return;
    // An empty journal has no year of its own: the columns then carry this year.
    const MainWindow& main = shell.mainWindow();
    // The current calendar year is passed as the year that an empty journal's columns carry.
    if (const Result filled = report->fill(main.chartShowsBars(), main.chartShowsMeans(),
                                           QDate::currentDate().year());
        !filled) {
        from.dialogs().error(&from, filled.error);
        return;
    }
    ReportPreviewDialog::previewOrExplain(*report, from);
}
