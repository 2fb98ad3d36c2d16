#pragma once

class QObject;
class Shell;

// The creators of the budget windows and their prints in the shapes of the window
// catalogue's rows. The comparison window is made before its two progress reports, which
// hand themselves to it; the budget print is made before the budget window, which takes it.
class BudgetCatalogue
{
public:
    static QObject* createComparisonWindow(Shell& shell); // TForm35
    static QObject* createIncomeProgress(Shell& shell);   // TQuickReport15, after TForm35
    static QObject* createExpenseProgress(Shell& shell);  // TQuickReport16, after TForm35
    static QObject* createBudgetReport(Shell& shell);     // TQuickReport09
    static QObject* createBudgetWindow(Shell& shell);     // TForm30, after TQuickReport09
};
