/*
 * Moves a budget's income and expense amounts between a BudgetFigures and the current record of a
 * budgets table, whose field names are a prefix plus a two-digit line number, and adds each side
 * up in cents. load and store both refuse when the table has no current record. store edits the
 * record, sets every field, then posts, cancelling the edit when the post fails.
 */
#include "core/budget/budget_figures.h"

#include "core/store/table.h"

namespace {
QString field(const char* prefix, int line)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(line, 2, 10, QLatin1Char('0'));
}

Result failure(const QString& detail)
{
    return Result::failure(
        QStringLiteral("De begroting kon niet worden bewaard: %1 Kies een record en probeer het "
                       "opnieuw.")
            .arg(detail));
}
} // namespace

namespace {
Money total(const QList<double>& amounts)
{
    // Each amount becomes whole cents before it is added, so fractions cannot build up over 33 or
    // 34 lines.
    Money sum;
    for (double amount : amounts)
        sum += Money::fromEuros(amount);
    return sum;
}
} // namespace

Money BudgetFigures::incomeTotal() const
{
    return total(income);
}

Money BudgetFigures::expenseTotal() const
{
    return total(expenses);
}

QString BudgetFigures::incomeField(int line)
{
    return field("ink", line);
}

QString BudgetFigures::expenseField(int line)
{
    return field("uit", line);
}

BudgetFigures BudgetFigures::load(const Table& budgets, Result* result)
{
    BudgetFigures figures;
    // recNo 0 is taken as no current record; the figures then stay all 0, and the failure reaches
    // only a caller that passed a result.
    if (budgets.recNo() == 0) {
        if (result)
            *result = Result::failure(
                QStringLiteral("Er is geen begroting gekozen. Klik eerst het record aan."));
        return figures;
    }
    // The loops run over the lists' fixed sizes of 33 and 34, so list index k maps to field number
    // k + 1.
    for (int k = 0; k < figures.income.size(); ++k)
        figures.income[k] = budgets.asFloat(incomeField(k + 1));
    for (int k = 0; k < figures.expenses.size(); ++k)
        figures.expenses[k] = budgets.asFloat(expenseField(k + 1));
    if (result)
        *result = Result::success();
    return figures;
}

Result BudgetFigures::store(Table& budgets) const
{
    if (budgets.recNo() == 0)
        return Result::failure(QStringLiteral("Er is geen record om de begroting in te bewaren. "
                                              "Klik eerst een record aan of maak een NIEUW "
                                              "record."));
    if (!budgets.edit())
        return failure(budgets.lastError());
    for (int k = 0; k < income.size(); ++k)
        budgets.setValue(incomeField(k + 1), income.at(k));
    for (int k = 0; k < expenses.size(); ++k)
        budgets.setValue(expenseField(k + 1), expenses.at(k));
    if (!budgets.post()) {
        // The error is taken before cancel(), so the message reports the failed post.
        const QString error = budgets.lastError();
        budgets.cancel();
        return failure(error);
    }
    return Result::success();
}
