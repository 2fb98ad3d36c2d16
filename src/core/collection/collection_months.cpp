/*
 * Converts between month lists and the comma-separated text the run tables store, and maps months
 * to the display names and member-table flag columns that ContributionMarks supplies for the
 * current year.
 */
#include "core/collection/collection_months.h"

#include "core/members/contribution_marks.h"

QString CollectionMonths::stored(const QList<int>& months)
{
    QStringList parts;
    // Each month is zero-padded to two digits, so {1, 3} becomes "01,03".
    for (int month : months)
        parts << QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(','));
}

QList<int> CollectionMonths::parse(const QString& text)
{
    QList<int> months;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int month = part.trimmed().toInt(&ok);
        // Blanks, non-numbers, values outside 1..12 and repeats are dropped, and first-seen order
        // is kept: " 3,3,13,x" gives {3}.
        if (ok && month >= 1 && month <= 12 && !months.contains(month))
            months << month;
    }
    return months;
}

QString CollectionMonths::names(const QList<int>& months)
{
    QStringList parts;
    // Expects months 1..12, as parse returns them; month 1 reads entry 0.
    for (int month : months)
        parts << ContributionMarks::monthNames().at(month - 1);
    return parts.join(QStringLiteral(", "));
}

QString CollectionMonths::shortNames(const QList<int>& months)
{
    QStringList parts;
    for (int month : months)
        parts << ContributionMarks::fields(ContributionMarks::CurrentYear).at(month - 1).toLower();
    return parts.join(QStringLiteral(", "));
}

QString CollectionMonths::flagField(int month)
{
    return ContributionMarks::fields(ContributionMarks::CurrentYear).at(month - 1);
}

QString CollectionMonths::memberFlagColumns()
{
    QStringList flags;
    for (int month = 1; month <= 12; ++month)
        flags << QStringLiteral("l.\"%1\"").arg(flagField(month));
    return flags.join(QStringLiteral(", "));
}
