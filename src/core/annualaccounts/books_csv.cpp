/*
 * Writes the journal and the two open-item tables as CSV through CsvWriter: a header row, then one
 * row per record read by a Statement. Stored ISO dates are turned into dd-MM-yyyy, and amounts get
 * a decimal comma. A read error does not stop the output: the rows read so far are still returned,
 * and the error goes into the caller's Result when one was passed.
 */
#include "core/annualaccounts/books_csv.h"

#include "core/csv/csv_writer.h"
#include "core/data/data_module.h"
#include "core/money/money.h"
#include "core/store/statement.h"

#include <QDate>
#include <QStringList>

namespace {
QString dateText(const QVariant& stored)
{
    // A stored value that is not an ISO date gives an invalid QDate and so an empty text.
    return QDate::fromString(stored.toString(), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
}

void failIfBroken(const Statement& query, Result* result)
{
    // Only a failure is written; on success the caller's Result keeps whatever it held.
    if (!query.ok() && result)
        *result = Result::failure(
            QStringLiteral("De gegevens konden niet worden gelezen: %1").arg(query.error()));
}
} // namespace

QString BooksCsv::amount(double value)
{
    // Every point in Money's plain text becomes a comma, whatever separator setting the program is
    // using.
    return Money::fromEuros(value).plain().replace(QLatin1Char('.'), QLatin1Char(','));
}

QByteArray BooksCsv::journal(DataModule& data, Result* result)
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("JrNr"), QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
                QStringLiteral("Van rekening"), QStringLiteral("Van"),
                QStringLiteral("Naar rekening"), QStringLiteral("Naar"), QStringLiteral("Bedrag")});
    // Account names come from one subquery per side, so a line whose account has no row in
    // rekeningen still prints, with no name.
    Statement query(data.Database1.handle(),
                    QStringLiteral("SELECT j.JrNr, j.Datum, j.Omschrijving, j.Vanrekening, "
                                   "(SELECT Naam FROM rekeningen WHERE Nummer = j.Vanrekening), "
                                   "j.Naarrekening, "
                                   "(SELECT Naam FROM rekeningen WHERE Nummer = j.Naarrekening), "
                                   "j.Bedrag FROM journaal j ORDER BY j.JrNr"));
    while (query.step())
        csv.addRow({QString::number(query.columnInt64(0)), dateText(query.column(1)),
                    query.column(2).toString(), QString::number(query.columnInt64(3)),
                    query.column(4).toString(), QString::number(query.columnInt64(5)),
                    query.column(6).toString(), amount(query.columnDouble(7))});
    failIfBroken(query, result);
    return csv.bytes();
}

QByteArray BooksCsv::openItems(DataModule& data, Result* result)
{
    CsvWriter csv;
    csv.addRow({QStringLiteral("Soort"), QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
                QStringLiteral("Bedrag")});
    // The table names come from this fixed list only, because they are put into the SQL text
    // rather than bound.
    const std::pair<const char*, QString> kinds[] = {
        {"teontvangen", QStringLiteral("Te ontvangen")},
        {"tebetalen", QStringLiteral("Te betalen")},
    };
    for (const auto& [table, caption] : kinds) {
        Statement query(data.Database1.handle(),
                        QStringLiteral("SELECT Datum, Omschrijving, Bedrag FROM %1 "
                                       "ORDER BY Datum, rowid")
                            .arg(QLatin1String(table)));
        while (query.step())
            csv.addRow({caption, dateText(query.column(0)), query.column(1).toString(),
                        amount(query.columnDouble(2))});
        // A failure in either table is reported. When both fail, the second message is the one
        // that remains.
        failIfBroken(query, result);
    }
    return csv.bytes();
}
