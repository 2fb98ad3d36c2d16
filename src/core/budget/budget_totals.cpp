/*
 * Computes the budget window's column totals, the surplus or shortfall between them, and their
 * display texts.
 */
#include "core/budget/budget_totals.h"

#include "core/budget/budget_figures.h"

BudgetTotals BudgetTotals::UpdateBudgetTotals(const BudgetFigures& figures)
{
    BudgetTotals totals;
    totals.incomeTotal = figures.incomeTotal();
    totals.expenseTotal = figures.expenseTotal();
    // Only one of surplus and shortfall is filled and the other keeps its default Money; equal
    // totals give a surplus of 0.
    if (totals.covered())
        totals.surplus = totals.incomeTotal - totals.expenseTotal;
    else
        totals.shortfall = totals.expenseTotal - totals.incomeTotal;
    return totals;
}

QString BudgetTotals::shortfallText() const
{
    return shortfall > Money() ? shortfall.format() : QString();
}

QString BudgetTotals::surplusText() const
{
    return !surplus.isNegative() ? surplus.format() : QString();
}

QString BudgetTotals::totalText() const
{
    return total().format();
}
