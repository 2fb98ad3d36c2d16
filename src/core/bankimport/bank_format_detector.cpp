#include "core/bankimport/bank_file_format.h"

#include "core/bankimport/abn_amro_tab_reader.h"
#include "core/bankimport/bank_text.h"
#include "core/bankimport/ing_csv_reader.h"
#include "core/bankimport/mt940_reader.h"
#include "core/bankimport/rabobank_csv_reader.h"

namespace {
// Enough of the start of a file to hold any bank's header line.
constexpr qsizetype kHeadBytes = 4096;

QByteArray withoutBom(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}
} // namespace

BankFileFormat BankFormatDetector::detect(const QByteArray& bytes)
{
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"))
        return BankFileFormat::Zip;
    const QByteArray head = withoutBom(bytes.left(kHeadBytes));
    if (head.trimmed().startsWith('<'))
        return BankFileFormat::Camt;
    if (Mt940Reader::recognises(head))
        return BankFileFormat::Mt940;
    const qsizetype end = head.indexOf('\n');
    const QString firstLine = BankText::decode(end < 0 ? head : head.left(end));
    if (RabobankCsvReader::recognises(firstLine))
        return BankFileFormat::RabobankCsv;
    if (IngCsvReader::recognises(firstLine))
        return BankFileFormat::IngCsv;
    if (AbnAmroTabReader::recognises(firstLine))
        return BankFileFormat::AbnAmroTab;
    return BankFileFormat::Unknown;
}
