/*
 * Parses the plain values of MT940 fields: amounts to Money in whole cents, and yymmdd or mmdd
 * texts to QDate. Text that does not fit gives nullopt or an invalid date.
 */
#include "core/bankimport/mt940_values.h"

namespace {
// MT940 allows fifteen characters for an amount, comma included.
constexpr qsizetype kMaxAmountLength = 15;
} // namespace

bool Mt940Values::allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // Empty text counts as not all digits, so a missing field fails every check built on this.
    return !text.isEmpty();
}

qsizetype Mt940Values::amountLength(QStringView text)
{
    qsizetype length = 0;
    while (length < text.size() &&
           ((text[length] >= u'0' && text[length] <= u'9') || text[length] == u','))
        ++length;
    return length;
}

std::optional<Money> Mt940Values::amount(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    // The comma needs at least one digit before it, so ",50" and "1234" both fail here.
    if (comma <= 0 || text.size() > kMaxAmountLength)
        return std::nullopt;
    const QStringView whole = text.left(comma);
    const QStringView fraction = text.mid(comma + 1);
    if (!allDigits(whole) || fraction.size() > 2 || (!fraction.isEmpty() && !allDigits(fraction)))
        return std::nullopt;
    qint64 cents = 0;
    for (QChar c : whole)
        cents = cents * 10 + (c.unicode() - u'0');
    // Example: "12,5" gives 12, then 1200, then 1250 cents. The length limit keeps the whole part
    // within thirteen digits, well inside qint64.
    cents *= 100;
    if (fraction.size() >= 1)
        cents += (fraction[0].unicode() - u'0') * 10;
    if (fraction.size() == 2)
        cents += fraction[1].unicode() - u'0';
    return Money::fromCents(cents);
}

QDate Mt940Values::date(QStringView yymmdd)
{
    if (yymmdd.size() != 6 || !allDigits(yymmdd))
        return {};
    const int yy = yymmdd.left(2).toInt();
    // Digits that name no real day, such as month 13, give an invalid QDate.
    return QDate(yy >= 80 ? 1900 + yy : 2000 + yy, yymmdd.mid(2, 2).toInt(),
                 yymmdd.mid(4, 2).toInt());
}

QDate Mt940Values::entryDate(QStringView mmdd, QDate valueDate)
{
    if (mmdd.size() != 4 || !allDigits(mmdd) || !valueDate.isValid())
        return {};
    const int month = mmdd.left(2).toInt();
    const int day = mmdd.mid(2, 2).toInt();
    QDate nearest;
    for (int year = valueDate.year() - 1; year <= valueDate.year() + 1; ++year) {
        const QDate candidate(year, month, day);
        // Strict < keeps the earlier year when two candidates lie equally far, and 29 February
        // counts only in leap years. Example: 1230 beside a value date of 3 January picks the
        // previous year's December, 4 days away.
        if (candidate.isValid() && (!nearest.isValid() || qAbs(candidate.daysTo(valueDate)) <
                                                              qAbs(nearest.daysTo(valueDate))))
            nearest = candidate;
    }
    return nearest;
}

bool Mt940Values::isPlaceholder(QStringView reference)
{
    return reference.compare(u"NONREF", Qt::CaseInsensitive) == 0 ||
           reference.compare(u"NOTPROVIDED", Qt::CaseInsensitive) == 0;
}
