#pragma once

#include <QByteArray>

// The kinds of file the bank import reads, told apart by their content, not their name: a
// bank's download may be saved under any name.
enum class BankFileFormat
{
    Unknown,
    Zip,
    Camt,
    RabobankCsv,
    IngCsv,
    AbnAmroTab,
    Mt940,
};

class BankFormatDetector
{
public:
    static BankFileFormat detect(const QByteArray& bytes);
};
