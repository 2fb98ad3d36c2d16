#pragma once

#include "core/result.h"

#include <QStringList>

#include <array>

class Table;

// The 36 month flags of a member: twelve for the previous, the current and the next year,
// January first. They record paid contributions for an overview only; no amount is booked.
class ContributionMarks
{
public:
    enum Year
    {
        PreviousYear = 0,
        CurrentYear = 1,
        NextYear = 2,
    };
    static constexpr int Years = 3;
    static constexpr int Months = 12;
    using YearMarks = std::array<bool, Months>;

    // "Ajan" ... "Adec", "Jan" ... "Dec", "Vjan" ... "Vdec".
    static const QStringList& fields(Year year);
    // "januari" ... "december".
    static const QStringList& monthNames();

    // The flags of the members table's current record, all clear when there is none.
    static std::array<YearMarks, Years> read(const Table& members);
    // Writes the twelve flags of one year to the current member and stores them at once.
    // The flags are no financial data: the backup offer does not change.
    static Result write(Table& members, Year year, const YearMarks& marks);
};
