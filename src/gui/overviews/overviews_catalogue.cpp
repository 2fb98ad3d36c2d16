#include "gui/overviews/overviews_catalogue.h"

#include "gui/app/main_window.h"
#include "gui/app/message_box.h"
#include "gui/app/shell.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"

namespace {
const QString kJournalReport = QString::fromLatin1(JournalReport::ReportName);
const QString kJournalOverview = QString::fromLatin1(JournalOverviewWindow::FormName);

template <typename Report, bool (Report::*fill)(const QString&)>
void fillAndPreview(Shell& shell, QObject& object, Page& from)
{
    auto* report = qobject_cast<Report*>(&object);
    if (!report || !report->Available())
        return;
    if (!(report->*fill)(shell.mainWindow().reportYear())) {
        MessageBox::error(&from, report->lastError());
        return;
    }
    ReportPreviewDialog::previewOrExplain(*report, &from);
}
} // namespace

QObject* OverviewsCatalogue::createJournalReport(Shell& shell)
{
    return new JournalReport(shell.data().journaaltabel, shell.settings());
}

QObject* OverviewsCatalogue::createJournalOverview(Shell& shell)
{
    auto* print = shell.find<JournalReport>(kJournalReport);
    if (!print)
        return nullptr;
    return new JournalOverviewWindow(shell.context(), *print);
}

void OverviewsCatalogue::launchBalanceSheet(Shell& shell, QObject& report, Page& from)
{
    fillAndPreview<BalanceSheetReport, &BalanceSheetReport::Toonsaldo>(shell, report, from);
}

void OverviewsCatalogue::launchIncomeStatement(Shell& shell, QObject& report, Page& from)
{
    fillAndPreview<IncomeStatementReport, &IncomeStatementReport::toonsaldo>(shell, report, from);
}
