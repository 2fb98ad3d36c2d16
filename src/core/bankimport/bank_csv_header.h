#pragma once

#include "core/bankimport/bank_csv_parser.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// The columns of a bank's CSV export found by their header texts, so a bank that adds,
// drops or moves a column does not break the import.
class BankCsvHeader
{
public:
    explicit BankCsvHeader(const QStringList& headers);

    bool has(const QString& name) const { return m_columns.contains(name.toLower()); }
    // The first of `names` that is missing, empty when all are there.
    QString firstMissing(const QStringList& names) const;
    QString value(const BankCsvParser::Record& record, const QString& name) const;

    // "2024-01-31", "20240131" or "31-01-2024"; an invalid date for anything else.
    static QDate parseDate(const QString& text);

private:
    QHash<QString, int> m_columns;
};
