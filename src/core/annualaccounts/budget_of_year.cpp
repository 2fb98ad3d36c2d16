/*
 * Reads one budget row with a single statement whose column list is built from BudgetFigures'
 * field names, and copies the row into a BudgetOfYear.
 */
#include "core/annualaccounts/budget_of_year.h"

#include "core/data/data_module.h"
#include "core/store/statement.h"

#include <QStringList>

namespace {
QString selectSql()
{
    // Column 0 is the name, 1 to 33 are the income lines and 34 to 67 the expense lines; read must
    // use the same offsets.
    QStringList fields{QStringLiteral("Omschrijving")};
    for (int line = 1; line <= 33; ++line)
        fields << BudgetFigures::incomeField(line);
    for (int line = 1; line <= 34; ++line)
        fields << BudgetFigures::expenseField(line);
    return QStringLiteral("SELECT %1 FROM begroting WHERE trim(jaar) = ?1 LIMIT 1")
        .arg(fields.join(QStringLiteral(", ")));
}
} // namespace

BudgetOfYear BudgetOfYear::read(DataModule& data, const QString& year)
{
    BudgetOfYear budget;
    Statement query(data.Database1.handle(), selectSql());
    // Both sides are trimmed, so a year stored as " 2024" matches "2024". When no row is found,
    // found stays false and the figures keep their defaults.
    query.bind(1, year.trimmed());
    if (query.step()) {
        budget.found = true;
        budget.name = query.column(0).toString();
        for (int i = 0; i < 33; ++i)
            budget.figures.income[i] = query.columnDouble(1 + i);
        for (int i = 0; i < 34; ++i)
            budget.figures.expenses[i] = query.columnDouble(34 + i);
    }
    if (!query.ok())
        budget.result = Result::failure(
            QStringLiteral("De begroting kon niet worden gelezen: %1").arg(query.error()));
    return budget;
}
