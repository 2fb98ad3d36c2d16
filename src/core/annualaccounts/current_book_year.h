#pragma once

#include <QDate>

// The book year a day falls in, named by the calendar year the book year starts in.
class CurrentBookYear
{
public:
    static int of(const QDate& day, int startMonth)
    {
        const int month = startMonth >= 1 && startMonth <= 12 ? startMonth : 1;
        return day.month() >= month ? day.year() : day.year() - 1;
    }
};
