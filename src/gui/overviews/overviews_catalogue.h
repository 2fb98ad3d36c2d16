#pragma once

class Page;
class QObject;
class Shell;

// The creators and launchers of the overviews, their prints and the statements and charts
// that the generic creators do not cover, in the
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

    // The open items overviews, and their prints, which hand themselves to their window.
    static QObject* createPayablesOverview(Shell& shell);    // TForm13
    static QObject* createReceivablesOverview(Shell& shell); // TForm14
    static QObject* createPayablesReport(Shell& shell);      // TQuickReport07, after TForm13
    static QObject* createReceivablesReport(Shell& shell);   // TQuickReport06, after TForm14
    // The account overview's print, handed to the account overview made before it.
    static QObject* createAccountMutationsReport(Shell& shell); // TQuickReport11

    // "  Grafiek 1            " and "  Grafiek 2       ": refill the charts from the books as
    // they stand and preview them, unless the report is busy. Grafiek 2 shows its bars and
    // running means as the main window's two check boxes say.
    static void launchIncomeExpenseChart(Shell& shell, QObject& report, Page& from);
    static void launchMonthlyChart(Shell& shell, QObject& report, Page& from);
};
