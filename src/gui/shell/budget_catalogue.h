#pragma once

class QObject;
class Shell;

// The creators of the budget windows and their prints in the shape of the descriptor table's
// rows. A window asks the shell for its prints, which are made then if they were not yet.
class BudgetCatalogue
{
public:
    static QObject* createComparisonWindow(Shell& shell);
    static QObject* createIncomeProgress(Shell& shell);
    static QObject* createExpenseProgress(Shell& shell);
    static QObject* createBudgetReport(Shell& shell);
    static QObject* createBudgetWindow(Shell& shell);
};
