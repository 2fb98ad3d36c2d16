#pragma once

#include <QByteArray>
#include <QString>

// The banks' text exports come as UTF-8, with or without a byte order mark, or from older
// systems as Windows-1252. A file that is valid UTF-8 is read as such, anything else as
// Windows-1252, which has a character for (nearly) every byte.
class BankText
{
public:
    static QString decode(const QByteArray& bytes);
};
