#pragma once

#include "core/result.h"

#include <QDate>

// The days on which a SEPA Core collection can be executed: the TARGET2 business days. TARGET2
// is closed on Saturdays, Sundays, 1 January, Good Friday, Easter Monday, 1 May and 25 and 26
// December; the banks count the collection date and the lead time in these days only.
class CollectionCalendar
{
public:
    static bool isBusinessDay(const QDate& date);
    // The first business day on or after `date`.
    static QDate nextBusinessDay(const QDate& date);
    // `date` plus `days` business days (a closed `date` counts from its next business day).
    static QDate addBusinessDays(const QDate& date, int days);
    // The last business day on which a file for `collectionDate` still reaches the bank
    // `leadDays` business days ahead.
    static QDate deliveryDeadline(const QDate& collectionDate, int leadDays);
    // The first date a collection submitted `today` may carry with a lead time of `leadDays`
    // business days.
    static QDate earliest(const QDate& today, int leadDays);
    // The date a new collection is proposed for: the first allowed date from two weeks after
    // `today` on, so the members' pre-notification period is kept as well.
    static QDate proposal(const QDate& today, int leadDays);
    // Refused in Dutch, naming the first allowed date after it, when `date` is closed or lies
    // within the lead time.
    static Result check(const QDate& date, const QDate& today, int leadDays);
};
