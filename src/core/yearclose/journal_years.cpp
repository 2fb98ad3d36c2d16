#include "core/yearclose/journal_years.h"

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/yearclose/year_end_close.h"

namespace {

// Dates are stored as ISO text, so the year is the first four characters.
QString yearsQuery(bool withOpeningLines)
{
    QString sql = QStringLiteral("SELECT DISTINCT CAST(substr(Datum, 1, 4) AS INTEGER) AS jaar "
                                 "FROM journaal WHERE Datum IS NOT NULL AND Datum <> ''");
    if (!withOpeningLines)
        sql += QStringLiteral(" AND NOT (Omschrijving = ? AND Vanrekening = ?)");
    return sql + QStringLiteral(" ORDER BY jaar");
}

Result readYears(Database& db, bool withOpeningLines, QList<int>* years)
{
    Statement st(db.handle(), yearsQuery(withOpeningLines));
    if (!withOpeningLines)
        st.bindAll({YearEndClose::openingDescription(), double(YearEndClose::EquityAccount)});
    while (st.step())
        if (const int year = st.column(0).toInt(); year > 0)
            years->append(year);
    if (!st.ok())
        return Result::failure(
            QStringLiteral("De jaren van het journaal kunnen niet worden gelezen: %1")
                .arg(st.error()));
    return Result::success();
}

} // namespace

Result JournalYears::read(Database& db, QList<int>* years)
{
    years->clear();
    if (const Result read = readYears(db, false, years); !read || !years->isEmpty())
        return read;
    return readYears(db, true, years);
}
