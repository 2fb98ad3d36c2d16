/*
 * Formats, parses and hands out invoice numbers of the form year-sequence. take() reads the higher
 * of the year's counter in instellingen and the highest sequence in facturen, stores one more as
 * the new counter, and returns it formatted. It also notes the number in the marks file beside the
 * database.
 */
#include "core/invoices/invoice_numbering.h"

#include "core/invoices/invoice_number_marks.h"
#include "core/store/database.h"
#include "core/store/statement.h"

#include <QRegularExpression>

namespace {

QString counterKey(int year)
{
    return QStringLiteral("Factuurnummer.%1").arg(year);
}

} // namespace

namespace InvoiceNumbering {

QString format(int year, int sequence)
{
    // Padded with zeros to at least four digits: (2026, 7) gives "2026-0007", and 12345 stays
    // "2026-12345".
    return QStringLiteral("%1-%2").arg(year).arg(sequence, 4, 10, QLatin1Char('0'));
}

bool parse(const QString& number, int* year, int* sequence)
{
    // Exactly four year digits and four to nine sequence digits; nine digits always fit an int.
    // Spaces around the number are trimmed first.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{4,9})$"));
    const QRegularExpressionMatch match = form.match(number.trimmed());
    if (!match.hasMatch())
        return false;
    *year = match.captured(1).toInt();
    *sequence = match.captured(2).toInt();
    // The outputs are set on every match, so "2026-0000" fills them but still returns false.
    return *sequence > 0;
}

QString digits(const QString& number)
{
    QString result = number;
    result.remove(u'-');
    return result;
}

Result take(Database& db, int year, QString* number)
{
    // The higher of the kept counter and what the table holds: a counter lost with an old
    // backup still never gives a number twice (the unique index would refuse it anyway).
    Statement last(db.handle(),
                   QStringLiteral("SELECT MAX(COALESCE((SELECT CAST(waarde AS INTEGER) FROM "
                                  "instellingen WHERE sleutel = ?), 0), COALESCE((SELECT "
                                  "MAX(Volgnummer) FROM facturen WHERE Jaar = ?), 0))"));
    if (!last.bindAll({counterKey(year), year}) || !last.step())
        return Result::failure(
            QStringLiteral("Het laatste factuurnummer kan niet worden gelezen: %1")
                .arg(last.error()));
    // With no counter and no invoices in the year the query gives 0, so the first number is 1.
    const qint64 next = last.columnInt64(0) + 1;
    // INSERT OR REPLACE overwrites the counter row that has the same key.
    Statement keep(db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                               "waarde) VALUES (?, ?)"));
    if (!keep.bindAll({counterKey(year), QString::number(next)}) || !keep.run())
        return Result::failure(
            QStringLiteral("Het factuurnummer kan niet worden vastgelegd: %1").arg(keep.error()));
    *number = format(year, int(next));
    // Noted after the counter is written but before the caller's transaction commits; nothing
    // about this step is reported back.
    InvoiceNumberMarks::noteGiven(db.fileName(), year, int(next));
    return Result::success();
}

} // namespace InvoiceNumbering
