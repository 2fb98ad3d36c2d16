/*
 * Takes the first four consecutive digits of the year text as the year and counts one book year
 * from the start month.
 */
#include "core/annualaccounts/year_closing_date.h"

#include <QRegularExpression>

int YearClosingDate::yearNumber(const QString& year)
{
    static const QRegularExpression digits(QStringLiteral("(\\d{4})"));
    const QRegularExpressionMatch match = digits.match(year);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QDate YearClosingDate::of(const QString& year, int startMonth)
{
    const int number = yearNumber(year);
    if (number == 0)
        return {};
    const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
    // Example: "2024" with start month 7 gives 2024-07-01; one year later is 2025-07-01, and one
    // day back is 2025-06-30.
    return QDate(number, month, 1).addYears(1).addDays(-1);
}
