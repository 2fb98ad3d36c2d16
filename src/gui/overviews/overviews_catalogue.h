#pragma once

class Page;
class QObject;
class Shell;

// The creators and launchers of the journal overview, the journal print, the balance sheet
// and the income and expenditure statement that the generic creators do not cover, in the
// shapes of the window catalogue's rows (WindowCatalogueEntry::Creator and ::Launcher).
class OverviewsCatalogue
{
public:
    static QObject* createJournalReport(Shell& shell);   // TQuickReport04
    static QObject* createJournalOverview(Shell& shell); // TForm7, after TQuickReport04

    // The main window's " Balans " and " Winst Verlies " buttons: fill the statement from
    // the accounts as they stand, with the main window's report year, and preview it,
    // unless it is busy.
    static void launchBalanceSheet(Shell& shell, QObject& report, Page& from);
    static void launchIncomeStatement(Shell& shell, QObject& report, Page& from);
};
