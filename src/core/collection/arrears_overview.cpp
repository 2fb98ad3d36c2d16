/*
 * Finds the members with unpaid months from January up to a chosen month and turns that list into
 * merge fields, totals and a CSV file. compute reads every member, joined to its mandate, in name
 * order; it picks the monthly amount and collects the months whose flag reads 0. The other
 * functions work only on the resulting ArrearsLine list, so compute comes first. writeCsv saves
 * the csv() bytes through QSaveFile, so a failed write leaves any earlier file untouched.
 */
#include "core/collection/arrears_overview.h"

#include "core/amount_format.h"
#include "core/collection/collection_months.h"
#include "core/collection/mandate_store.h"
#include "core/csv/csv_writer.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"

#include <QDir>
#include <QSaveFile>

namespace {
// Columns: rowid, LidNr, Naam, Voornaam, Contributie, mandate amount, then the twelve flags.
constexpr int FirstFlag = 6;

QString query()
{
    // The LEFT JOIN keeps members without a mandate, whose mandate amount then reads NULL. The
    // final ordering on rowid keeps members with equal names in a fixed order.
    return QStringLiteral("SELECT l.rowid, l.LidNr, l.Naam, l.Voornaam, l.Contributie, "
                          "m.Maandbedrag, %1 FROM leden l LEFT JOIN machtigingen m ON m.LidNr = "
                          "l.LidNr ORDER BY l.Naam COLLATE NOCASE, l.Voornaam COLLATE NOCASE, "
                          "l.rowid")
        .arg(CollectionMonths::memberFlagColumns());
}

QString nameOf(const QString& surname, const QString& firstName)
{
    // A blank first name gives only the trimmed surname, with no trailing comma.
    return firstName.trimmed().isEmpty()
               ? surname.trimmed()
               : surname.trimmed() + QStringLiteral(", ") + firstName.trimmed();
}
} // namespace

Result ArrearsOverview::compute(const Database& db, int upToMonth, const QSet<qint64>* only,
                                QList<ArrearsLine>* lines)
{
    // The output is cleared first. A month out of range therefore leaves it empty, and a read
    // error leaves only the lines read so far.
    lines->clear();
    if (upToMonth < 1 || upToMonth > 12)
        return Result::failure(QStringLiteral("Kies een maand van januari tot en met december."));
    Statement st(db.handle(), query());
    while (st.step()) {
        ArrearsLine line;
        line.rowId = st.columnInt64(0);
        // Rows outside the filter are skipped before any other column is read.
        if (only != nullptr && !only->contains(line.rowId))
            continue;
        // A NULL, zero or negative mandate amount falls back to the member's Contributie as
        // MandateStore::amountOf reads it.
        const double mandateAmount = st.columnIsNull(5) ? 0 : st.columnDouble(5);
        line.monthlyAmount =
            mandateAmount > 0 ? mandateAmount : MandateStore::amountOf(st.column(4).toString());
        // A member with no positive monthly amount owes nothing and is left out.
        if (line.monthlyAmount <= 0)
            continue;
        // Any non-zero flag counts as paid. For example, upToMonth 3 with flags 1, 0, 0 gives
        // months 2 and 3.
        for (int month = 1; month <= upToMonth; ++month)
            if (st.columnInt64(FirstFlag + month - 1) == 0)
                line.months << month;
        if (line.months.isEmpty())
            continue;
        line.memberNumber = int(st.columnInt64(1));
        line.name = nameOf(st.column(2).toString(), st.column(3).toString());
        *lines << line;
    }
    // The loop stops whenever step() returns false, so only this check tells a complete read from
    // a failed one.
    if (!st.ok() || !st.isValid())
        return Result::failure(
            QStringLiteral("De leden kunnen niet worden gelezen: %1").arg(st.error()));
    return Result::success();
}

double ArrearsOverview::total(const QList<ArrearsLine>& lines)
{
    qint64 cents = 0;
    for (const ArrearsLine& line : lines)
        cents += qRound64(line.monthlyAmount * 100) * line.months.size();
    return double(cents) / 100.0;
}

int ArrearsOverview::monthCount(const QList<ArrearsLine>& lines)
{
    int count = 0;
    for (const ArrearsLine& line : lines)
        count += int(line.months.size());
    return count;
}

MergeExtras ArrearsOverview::extras(const QList<ArrearsLine>& lines)
{
    MergeExtras extras;
    // Entries are keyed by member number, so two lines with the same number keep only the last
    // line's text.
    for (const ArrearsLine& line : lines)
        extras.members[line.memberNumber].arrears = QStringLiteral("%1: %2").arg(
            CollectionMonths::names(line.months), AmountFormat::currency(line.due()));
    return extras;
}

QList<int> ArrearsOverview::memberNumbers(const QList<ArrearsLine>& lines)
{
    QList<int> numbers;
    for (const ArrearsLine& line : lines)
        numbers << line.memberNumber;
    return numbers;
}

QByteArray ArrearsOverview::csv(const QList<ArrearsLine>& lines)
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("Naam"), QStringLiteral("LidNr"), QStringLiteral("Maanden"),
                QStringLiteral("Aantal maanden"), QStringLiteral("Per maand"),
                QStringLiteral("Te betalen")});
    for (const ArrearsLine& line : lines)
        csv.addRow({line.name, QString::number(line.memberNumber),
                    CollectionMonths::names(line.months), QString::number(line.months.size()),
                    AmountFormat::format(line.monthlyAmount), AmountFormat::format(line.due())});
    // The closing row puts the month count under "Aantal maanden" and the cent-exact total under
    // "Te betalen".
    csv.addRow({QStringLiteral("Totaal"), QString(), QString(), QString::number(monthCount(lines)),
                QString(), AmountFormat::format(total(lines))});
    return csv.bytes();
}

Result ArrearsOverview::writeCsv(const QString& fileName, const QList<ArrearsLine>& lines)
{
    QSaveFile file(fileName);
    const QByteArray bytes = csv(lines);
    // A failed open, a short write and a failed commit give the same message; without commit()
    // QSaveFile discards its temporary file.
    if (!PrivateFiles::open(file, QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        return Result::failure(
            QStringLiteral("Het bestand %1 kan niet worden geschreven. Is de map schrijfbaar en "
                           "de schijf niet vol?")
                .arg(QDir::toNativeSeparators(fileName)));
    return Result::success();
}
