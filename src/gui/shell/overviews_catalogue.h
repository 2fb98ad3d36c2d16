#pragma once

class Page;
class QObject;
class Shell;

// The creators and launchers of the overviews, their prints and the statements and charts
// that the generic creators do not cover, in the shapes of the descriptor table's rows
// (WindowDescriptor::Creator and ::Launcher). An overview asks the shell for its print,
// which is made then if it was not yet.
class OverviewsCatalogue
{
public:
    static QObject* createJournalReport(Shell& shell);
    static QObject* createJournalOverview(Shell& shell);
    // The archive window, which switches the program between the current books and an
    // archived year.
    static QObject* createArchiveWindow(Shell& shell);

    // The main window's " Balans " and " Winst Verlies " buttons: fill the statement from
    // the accounts as they stand, with the main window's report year, and preview it,
    // unless it is busy.
    static void launchBalanceSheet(Shell& shell, QObject& report, Page& from);
    static void launchIncomeStatement(Shell& shell, QObject& report, Page& from);

    // The open items overviews with their prints.
    static QObject* createPayablesOverview(Shell& shell);
    static QObject* createReceivablesOverview(Shell& shell);
    static QObject* createPayablesReport(Shell& shell);
    static QObject* createReceivablesReport(Shell& shell);
    // The account overview with its print.
    static QObject* createAccountOverview(Shell& shell);
    static QObject* createAccountMutationsReport(Shell& shell);

    // "  Grafiek 1            " and "  Grafiek 2       ": refill the charts from the books as
    // they stand and preview them, unless the report is busy. Grafiek 2 shows its bars and
    // running means as the main window's two check boxes say.
    static void launchIncomeExpenseChart(Shell& shell, QObject& report, Page& from);
    static void launchMonthlyChart(Shell& shell, QObject& report, Page& from);
};
