/*
 * Reads and writes the twelve monthly contribution marks of three years on the selected member's
 * record. fields maps each year to its twelve column names. read gives all false when no record is
 * selected. write edits the record, sets all twelve marks, posts it, and cancels the edit on any
 * failure.
 */
#include "core/members/contribution_marks.h"

#include "core/store/table.h"

namespace {
const QStringList kMonthFields{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mrt"),
                               QStringLiteral("apr"), QStringLiteral("mei"), QStringLiteral("jun"),
                               QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                               QStringLiteral("okt"), QStringLiteral("nov"), QStringLiteral("dec")};

// Example: "A" gives "Ajan" to "Adec", "V" gives "Vjan" to "Vdec", and an empty prefix gives "Jan"
// to "Dec".
QStringList prefixed(const QString& prefix)
{
    QStringList names;
    for (const QString& month : kMonthFields)
        names << (prefix.isEmpty() ? month.left(1).toUpper() + month.mid(1) : prefix + month);
    return names;
}

bool hasCurrentRecord(const Table& members)
{
    return members.isActive() && members.row() >= 0 && members.row() < members.recordCount();
}
} // namespace

const QStringList& ContributionMarks::fields(Year year)
{
    // The array index is the Year value: 0 uses prefix "A", 1 no prefix, 2 prefix "V". The static
    // is built once, on first use.
    static const QStringList names[Years] = {prefixed(QStringLiteral("A")), prefixed(QString()),
                                             prefixed(QStringLiteral("V"))};
    return names[year];
}

const QStringList& ContributionMarks::monthNames()
{
    static const QStringList names{
        QStringLiteral("januari"), QStringLiteral("februari"), QStringLiteral("maart"),
        QStringLiteral("april"),   QStringLiteral("mei"),      QStringLiteral("juni"),
        QStringLiteral("juli"),    QStringLiteral("augustus"), QStringLiteral("september"),
        QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

std::array<ContributionMarks::YearMarks, ContributionMarks::Years>
ContributionMarks::read(const Table& members)
{
    // Value-initialised, so every mark starts false and stays false without a current record.
    std::array<YearMarks, Years> marks{};
    if (!hasCurrentRecord(members))
        return marks;
    for (int year = 0; year < Years; ++year)
        for (int month = 0; month < Months; ++month)
            marks[year][month] = members.asBoolean(fields(Year(year))[month]);
    return marks;
}

Result ContributionMarks::write(Table& members, Year year, const YearMarks& marks)
{
    if (!hasCurrentRecord(members))
        return Result::failure(
            QStringLiteral("Er is geen lid gekozen. Kies eerst een naam in de tabel."));
    if (!members.edit())
        return Result::failure(members.lastError());
    const QStringList& names = fields(year);
    for (int month = 0; month < Months; ++month) {
        if (!members.setValue(names[month], marks[month])) {
            const QString error = members.lastError();
            // Cancelling drops the marks already set, so the record is not left half changed or in
            // edit.
            members.cancel();
            return Result::failure(error);
        }
    }
    if (!members.post()) {
        const QString error = members.lastError();
        members.cancel();
        return Result::failure(error);
    }
    // The Members flag marks the member data as changed.
    return Result::success().changed(Result::Members);
}
