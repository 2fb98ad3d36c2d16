/*
 * Builds the journal, open-item and account-mutation prints and their overview windows from the
 * shell's shared tables and settings, and fills and previews the statements and charts when their
 * buttons call. Creators return new objects. The journal overview and the open-item and account
 * prints look up an object created earlier under its name, so creation order matters. Launchers
 * check that the object is the expected report and is available, fill it, show a fill error over
 * the calling page, and otherwise hand it to the preview, which reports its own run errors.
 */
#include "gui/overviews/overviews_catalogue.h"

#include "gui/app/dialogs.h"
#include "gui/app/main_window.h"
#include "gui/app/shell.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/open_items_overview_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"

#include <QCheckBox>
#include <QDate>

namespace {
const QString kJournalReport = QString::fromLatin1(JournalReport::ReportName);
const QString kJournalOverview = QString::fromLatin1(JournalOverviewWindow::FormName);

// The fill member is a template argument, so the balance sheet and income statement share this
// path; both take the main window's report year.
template <typename Report, Result (Report::*fill)(const QString&)>
void fillAndPreview(Shell& shell, QObject& object, Page& from)
{
    auto* report = qobject_cast<Report*>(&object);
    if (!report || !report->Available())
        return;
    // A failed fill shows its error over `from` and stops, so a half-filled statement is never
    // previewed.
    if (const Result filled = (report->*fill)(shell.mainWindow().reportYear()); !filled) {
        from.dialogs().error(&from, filled.error);
        return;
    }
    ReportPreviewDialog::previewOrExplain(*report, from);
}

// Payables read betalentabel; any other kind reads ontvangentabel.
QObject* openItemsReport(Shell& shell, OpenItemsReport::Kind kind, const char* windowName)
{
    const bool payables = kind == OpenItemsReport::Kind::Payables;
    auto* report = new OpenItemsReport(
        kind, payables ? shell.data().betalentabel : shell.data().ontvangentabel, shell.settings());
    // If the window has not been created under that form name, the print is still returned but no
    // window receives it, so the window's print button has nothing to preview.
    if (auto* window = shell.find<OpenItemsOverviewWindow>(QString::fromLatin1(windowName)))
        window->setPrint(report);
    return report;
}

// A check box that cannot be found counts as ticked, so Grafiek 2 then shows both its bars and its
// running means.
bool ticked(Shell& shell, const char* name)
{
    const auto* box = shell.mainWindow().findChild<QCheckBox*>(QLatin1String(name));
    return !box || box->isChecked();
}
} // namespace

QObject* OverviewsCatalogue::createJournalReport(Shell& shell)
{
    return new JournalReport(shell.data().journaaltabel, shell.settings());
}

// The overview needs its print, so it returns nullptr until the journal report exists under
// kJournalReport.
QObject* OverviewsCatalogue::createJournalOverview(Shell& shell)
{
    auto* print = shell.find<JournalReport>(kJournalReport);
    if (!print)
        return nullptr;
    return new JournalOverviewWindow(shell.context(), *print);
}

void OverviewsCatalogue::launchBalanceSheet(Shell& shell, QObject& report, Page& from)
{
    fillAndPreview<BalanceSheetReport, &BalanceSheetReport::toonsaldo>(shell, report, from);
}

void OverviewsCatalogue::launchIncomeStatement(Shell& shell, QObject& report, Page& from)
{
    fillAndPreview<IncomeStatementReport, &IncomeStatementReport::toonsaldo>(shell, report, from);
}

QObject* OverviewsCatalogue::createPayablesOverview(Shell& shell)
{
    return new OpenItemsOverviewWindow(shell.context(), OpenItemsOverviewWindow::Kind::Payables);
}

QObject* OverviewsCatalogue::createReceivablesOverview(Shell& shell)
{
    return new OpenItemsOverviewWindow(shell.context(), OpenItemsOverviewWindow::Kind::Receivables);
}

QObject* OverviewsCatalogue::createPayablesReport(Shell& shell)
{
    return openItemsReport(shell, OpenItemsReport::Kind::Payables,
                           OpenItemsOverviewWindow::PayablesFormName);
}

QObject* OverviewsCatalogue::createReceivablesReport(Shell& shell)
{
    return openItemsReport(shell, OpenItemsReport::Kind::Receivables,
                           OpenItemsOverviewWindow::ReceivablesFormName);
}

QObject* OverviewsCatalogue::createAccountMutationsReport(Shell& shell)
{
    auto* report = new AccountMutationsReport(shell.data(), shell.settings());
    if (auto* window =
            shell.find<AccountOverviewWindow>(QString::fromLatin1(AccountOverviewWindow::FormName)))
        window->setPrint(report);
    return report;
}

// Unlike Grafiek 2, this chart fills without any input from the main window, so the shell goes
// unused.
void OverviewsCatalogue::launchIncomeExpenseChart(Shell&, QObject& object, Page& from)
{
    auto* report = qobject_cast<IncomeExpenseChartReport*>(&object);
    if (!report || !report->Available())
        return;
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
    if (const Result filled = report->fill(ticked(shell, "CheckBox1"), ticked(shell, "CheckBox2"),
                                           QDate::currentDate().year());
        !filled) {
        from.dialogs().error(&from, filled.error);
        return;
    }
    ReportPreviewDialog::previewOrExplain(*report, from);
}
