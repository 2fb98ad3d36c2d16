#pragma once

#include "core/budget/budget_figures.h"
#include "core/result.h"

#include <QString>

class DataModule;

// The stored budget whose `jaar` is the given book year, read without moving the budget
// window's record.
struct BudgetOfYear
{
    bool found = false;
    QString name;
    BudgetFigures figures;
    Result result;

    static BudgetOfYear read(DataModule& data, const QString& year);
};
