/*
 * Reads and writes, as text in the books' instellingen table under one key, the number of years
 * archives are kept. read falls back to the default for anything missing or out of range. write
 * refuses out-of-range terms before touching the table, so a term it stores always reads back
 * unchanged.
 */
#include "core/archive/archive_retention_term.h"

#include "core/archive/archive_retention.h"
#include "core/store/database.h"
#include "core/store/statement.h"

int ArchiveRetentionTerm::read(Database& db)
{
    Statement st(db.handle(), QStringLiteral("SELECT waarde FROM instellingen WHERE sleutel = ?"));
    st.bindAll({QLatin1String(Key)});
    bool number = false;
    // With no row, or a non-number such as '7a', number stays false, so the default is used.
    const int years = st.step() ? st.column(0).toString().toInt(&number) : 0;
    // A stored value outside the bounds, such as 0 or 150, also gives DefaultYears, which is 7.
    if (!number || years < ArchiveRetention::MinimumYears || years > ArchiveRetention::MaximumYears)
        return ArchiveRetention::DefaultYears;
    return years;
}

Result ArchiveRetentionTerm::write(Database& db, int years)
{
    // These are the same bounds read checks.
    if (years < ArchiveRetention::MinimumYears || years > ArchiveRetention::MaximumYears)
        return Result::failure(QStringLiteral("De bewaartermijn van het archief moet tussen %1 en "
                                              "%2 jaar liggen.")
                                   .arg(ArchiveRetention::MinimumYears)
                                   .arg(ArchiveRetention::MaximumYears));
    Statement st(db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                             "waarde) VALUES (?, ?)"));
    st.bindAll({QLatin1String(Key), QString::number(years)});
    // A failing statement is reported with SQLite's error text appended.
    if (!st.run())
        return Result::failure(
            QStringLiteral("De bewaartermijn van het archief kan niet worden opgeslagen: %1")
                .arg(st.error()));
    return Result::success();
}
