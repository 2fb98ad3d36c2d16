/*
 * Finds CSV cells by their header names and reads the date layouts that bank exports use. The
 * constructor maps each trimmed, lowercased header to its column. firstMissing reports the first
 * required name that is absent, and value returns a record's trimmed cell for a name.
 */
#include "core/bankimport/bank_csv_header.h"

BankCsvHeader::BankCsvHeader(const QStringList& headers)
{
    for (int column = 0; column < headers.size(); ++column) {
        const QString name = headers[column].trimmed().toLower();
        // A repeated header keeps the column where it first appears.
        if (!m_columns.contains(name))
            m_columns.insert(name, column);
    }
}

QString BankCsvHeader::firstMissing(const QStringList& names) const
{
    for (const QString& name : names)
        if (!has(name))
            return name;
    return {};
}

QString BankCsvHeader::value(const BankCsvParser::Record& record, const QString& name) const
{
    // An unknown name, or a record shorter than the header, gives an empty text.
    const int column = m_columns.value(name.toLower(), -1);
    return column >= 0 && column < record.cells.size() ? record.cells[column].trimmed() : QString();
}

QDate BankCsvHeader::parseDate(const QString& text)
{
    const QString date = text.trimmed();
    // The layout is chosen by length and dash position; any other form gives an invalid date.
    if (date.size() == 8)
        return QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (date.size() == 10 && date[4] == u'-')
        return QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (date.size() == 10 && date[2] == u'-')
        return QDate::fromString(date, QStringLiteral("dd-MM-yyyy"));
    return {};
}
