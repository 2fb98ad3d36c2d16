/*
 * Adds up the journal per calendar month in SQL, turns the cent sums into euros, and lays them
 * into twelve columns that start at the book year's first month. read() posts pending journal
 * edits, checks the connection, runs both queries and hands the sums and the year of the first
 * journal line to compute(). compute() does the arithmetic without touching the database, so it
 * can be called on its own.
 */
#include "core/books/monthly_figures.h"

#include "core/data/data_module.h"
#include "core/money/money.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"

#include <cmath>

namespace {
// Added up in whole cents (fx_cents): a month of many small lines must not drift.
const char* kMonthSums =
    "SELECT CAST(substr(Datum, 6, 2) AS INTEGER) AS month, "
    "SUM(CASE WHEN Naarrekening BETWEEN 401 AND 499 THEN fx_cents(Bedrag) ELSE 0 END), "
    "SUM(CASE WHEN Vanrekening BETWEEN 701 AND 763 THEN fx_cents(Bedrag) ELSE 0 END) "
    "FROM journaal GROUP BY month";
// The earliest line by journal number, then by row order; its year labels the first column.
const char* kFirstLine = "SELECT Datum FROM journaal ORDER BY JrNr, rowid LIMIT 1";

Result readFailure()
{
    return Result::failure(QStringLiteral("Het journaal kan niet worden gelezen."));
}
} // namespace

QString MonthlyFigures::monthAbbreviation(int month)
{
    static const char* names[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                  "jul", "aug", "sep", "okt", "nov", "dec"};
    return QString::fromLatin1(names[(month - 1) % 12]);
}

MonthlyFigures MonthlyFigures::compute(const MonthSums& sums, int bookYearStartMonth, int firstYear)
{
    MonthlyFigures figures;
    // Reduced into 0-11 even for negative input: -1 gives ((-1 % 12) + 12) % 12 = 11, December.
    const int start = ((bookYearStartMonth % Columns) + Columns) % Columns;
    int year = firstYear;
    double runningIncome = 0.0;
    double runningExpenses = 0.0;
    for (int column = 0; column < Columns; ++column) {
        const int month = (start + column) % Columns; // 0 = January
        figures.labels << monthAbbreviation(month + 1) + QLatin1Char(' ') + QString::number(year);
        // Start 6 with firstYear 2024 labels jul 2024 through dec 2024, then jan 2025 through jun
        // 2025.
        if (month == 11)
            ++year;
        runningIncome += sums.income[month];
        runningExpenses += sums.expenses[month];
        // Bars and running means are made absolute, but the running sums keep their signs, so a
        // month of opposite sign lowers the mean: 100 then -300 gives a running mean of |(-200) /
        // 2| = 100.
        figures.income[column] = std::fabs(sums.income[month]);
        figures.expenses[column] = std::fabs(sums.expenses[month]);
        figures.incomeMean[column] = std::fabs(runningIncome / (column + 1));
        figures.expenseMean[column] = std::fabs(runningExpenses / (column + 1));
    }
    figures.yearlyIncomeMean = runningIncome / Columns;
    figures.yearlyExpenseMean = runningExpenses / Columns;
    return figures;
}

MonthlyFigures MonthlyFigures::read(DataModule& data, int bookYearStartMonth, int emptyJournalYear)
{
    MonthlyFigures failed;
    // Edits still pending in the journal table are posted first, so the sums include them.
    if (const Result pending = PendingEdits::postAll({&data.journaaltabel}); !pending) {
        failed.result = pending;
        return failed;
    }
    if (!data.Database1.isConnected()) {
        failed.result = Result::failure(QStringLiteral("Geen verbinding met de database."));
        return failed;
    }
    MonthSums sums;
    Statement months(data.Database1.handle(), QString::fromLatin1(kMonthSums));
    while (months.step()) {
        const qint64 month = months.columnInt64(0);
        // A date whose characters 6-7 do not give a month from 1 to 12 is skipped.
        if (month < 1 || month > 12)
            continue;
        sums.expenses[month - 1] = Money::fromCents(months.columnInt64(1)).toEuros();
        sums.income[month - 1] = Money::fromCents(months.columnInt64(2)).toEuros();
    }
    Statement first(data.Database1.handle(), QString::fromLatin1(kFirstLine));
    const bool hasLine = first.step();
    const QDate firstDate =
        hasLine ? QDate::fromString(first.column(0).toString(), Qt::ISODate) : QDate();
    // Both statements are checked only after they have stepped, so a step loop that stopped on an
    // error is caught here.
    if (!months.ok() || !first.ok()) {
        failed.result = readFailure();
        return failed;
    }
    // A journal without a readable first date takes emptyJournalYear.
    return compute(sums, bookYearStartMonth,
                   firstDate.isValid() ? firstDate.year() : emptyJournalYear);
}
