/*
 * Reads the distinct years of the journal's lines, leaving out opening lines a close booked, and
 * works out which year a closing date ends.
 */
#include "core/yearclose/journal_years.h"

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/yearclose/year_end_close.h"

namespace {

// Dates are stored as ISO text, so the year is the first four characters.
const char* const YearsQuery =
    "SELECT DISTINCT CAST(substr(Datum, 1, 4) AS INTEGER) AS jaar FROM journaal "
    "WHERE Datum IS NOT NULL AND Datum <> '' AND NOT (Omschrijving = ? AND Vanrekening = ?) "
    "ORDER BY jaar";

} // namespace

Result JournalYears::read(Database& db, QList<int>* years)
{
    years->clear();
    Statement st(db.handle(), QLatin1String(YearsQuery));
    st.bindAll({YearEndClose::openingDescription(), double(YearEndClose::EquityAccount)});
    while (st.step())
        if (const int year = st.column(0).toInt(); year > 0)
            years->append(year);
    // Checked after the loop, since step() returning false means either no more rows or an error.
    if (!st.ok())
        return Result::failure(
            QStringLiteral("De jaren van het journaal kunnen niet worden gelezen: %1")
                .arg(st.error()));
    return Result::success();
}

int JournalYears::endingOn(const QDate& closingDate)
{
    // Closing dates of 1 January 2024 and 31 December 2023 both give 2023.
    return closingDate.addDays(-1).year();
}
