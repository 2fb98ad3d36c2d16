#pragma once

#include "core/result.h"

#include <QByteArray>

class DataModule;

// The journal and the open items as semicolon-separated UTF-8 text for a spreadsheet:
// one header line, then one line per record; amounts with a decimal comma and no
// thousands separator, dates as dd-mm-yyyy.
class BooksCsv
{
public:
    static QByteArray journal(DataModule& data, Result* result = nullptr);
    static QByteArray openItems(DataModule& data, Result* result = nullptr);
    static QString field(const QString& text);
    static QString amount(double value);
};
