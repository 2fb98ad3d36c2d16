/*
 * Works out TARGET2 business days and, from them, the collection dates a user may choose.
 * isBusinessDay holds the closing rules. nextBusinessDay and addBusinessDays step forward over
 * closed days, and deliveryDeadline steps back over them. earliest, proposal and check build on
 * these, so every lead time counts business days only.
 */
#include "core/collection/collection_calendar.h"

#include "core/feast_days.h"

namespace {
const QString DateFormat = QStringLiteral("dd-MM-yyyy");
} // namespace

bool CollectionCalendar::isBusinessDay(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend. An invalid date is never a
    // business day, which also ends the loops below.
    if (!date.isValid() || date.dayOfWeek() >= Qt::Saturday)
        return false;
    const int month = date.month();
    const int day = date.day();
    if ((month == 1 && day == 1) || (month == 5 && day == 1) ||
        (month == 12 && (day == 25 || day == 26)))
        return false;
    // Easter moves from year to year, so Good Friday and Easter Monday come from the date's own
    // year.
    const FeastDays feasts = ComputeFeastDays(date.year());
    return date != feasts.goodFriday && date != feasts.easterMonday;
}

QDate CollectionCalendar::nextBusinessDay(const QDate& date)
{
    QDate day = date;
    while (day.isValid() && !isBusinessDay(day))
        day = day.addDays(1);
    return day;
}

QDate CollectionCalendar::addBusinessDays(const QDate& date, int days)
{
    QDate day = nextBusinessDay(date);
    // Each step moves one day ahead and then past any closed days. For example, a Friday plus 1
    // business day is the next Monday, or the Tuesday when that Monday is Easter Monday.
    for (int i = 0; i < days && day.isValid(); ++i)
        day = nextBusinessDay(day.addDays(1));
    return day;
}

QDate CollectionCalendar::deliveryDeadline(const QDate& collectionDate, int leadDays)
{
    QDate day = collectionDate;
    // Each step goes back one day and then back past any closed days. Negative lead days count as
    // 0 and return the collection date itself; a Monday with lead 1 gives the Friday before.
    for (int i = 0; i < qMax(0, leadDays) && day.isValid(); ++i) {
        day = day.addDays(-1);
        while (day.isValid() && !isBusinessDay(day))
            day = day.addDays(-1);
    }
    return day;
}

QDate CollectionCalendar::earliest(const QDate& today, int leadDays)
{
    return addBusinessDays(today, qMax(0, leadDays));
}

QDate CollectionCalendar::proposal(const QDate& today, int leadDays)
{
    constexpr int PreNotificationDays = 14;
    // Takes the later of 14 calendar days ahead and the earliest lead-time date, and moves it on
    // to a business day when it falls on a closed one.
    return nextBusinessDay(qMax(today.addDays(PreNotificationDays), earliest(today, leadDays)));
}

Result CollectionCalendar::check(const QDate& date, const QDate& today, int leadDays)
{
    if (!date.isValid())
        return Result::failure(QStringLiteral("Kies een geldige incassodatum."));
    const QDate first = earliest(today, leadDays);
    // A date inside the lead time is refused first, naming the earliest allowed date; only a date
    // past that is tested for being a closed day.
    if (date < first)
        return Result::failure(
            QStringLiteral("De incassodatum moet ten minste %1 werkdagen van de banken na vandaag "
                           "liggen (de aanlevertermijn bij Instellingen, tab Incasso): kies %2 "
                           "of later.")
                .arg(leadDays)
                .arg(first.toString(DateFormat)));
    if (!isBusinessDay(date))
        return Result::failure(
            QStringLiteral("Op %1 voeren de banken geen incasso uit (weekend of bankfeestdag); "
                           "de eerstvolgende mogelijke incassodatum is %2.")
                .arg(date.toString(DateFormat), nextBusinessDay(date).toString(DateFormat)));
    return Result::success();
}
