#pragma once

#include <QDate>
#include <QString>

// The last day of a book year typed as "2024", for a book year that starts in the given
// month (1 to 12; anything else reads as January). Invalid for a text without a year.
class YearClosingDate
{
public:
    static QDate of(const QString& year, int startMonth);
    static int yearNumber(const QString& year);
};
