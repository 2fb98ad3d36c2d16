#pragma once

#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

// Splits the banks' CSV and TAB exports into records of cells, each cell as the text it is.
// A bank writes one record per line, so a record never spans lines: a quote still open at the
// end of a line would swallow the next transaction, and is refused naming the line. A quote
// opens a cell only at its start and closes it only before a separator or the line's end; a
// quote anywhere else is part of the text ("kosten "extra"" keeps its inner quote). TAB
// exports are not quoted at all. Every non-blank line of the file is one record, and that is
// checked.
class BankCsvParser
{
public:
    struct Record
    {
        QStringList cells;
        // The line on which the record starts, for messages.
        int line = 0;
    };

    static Result parse(const QString& text, QChar separator, QList<Record>* records);
    // "," or ";" as the header line holds more of them outside quotes.
    static QChar separatorOf(const QString& text);

private:
    static Result parseLine(const QString& line, QChar separator, int number, Record* record);
};
