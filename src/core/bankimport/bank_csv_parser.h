#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Splits the banks' CSV and TAB exports into records of cells, each cell as the text it is.
// Cells may be quoted with double quotes ("" for a quote inside, line breaks allowed); an
// unclosed quote ends at the end of the file rather than losing the record.
class BankCsvParser
{
public:
    struct Record
    {
        QStringList cells;
        // The line on which the record starts, for messages.
        int line = 0;
    };

    static QList<Record> parse(const QString& text, QChar separator);
    // "," or ";" as the header line holds more of them outside quotes.
    static QChar separatorOf(const QString& text);
};
