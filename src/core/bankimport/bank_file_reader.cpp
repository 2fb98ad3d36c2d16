#include "core/bankimport/bank_file_reader.h"

#include "core/bankimport/abn_amro_tab_reader.h"
#include "core/bankimport/bank_entry_key.h"
#include "core/bankimport/bank_file_format.h"
#include "core/bankimport/bank_text.h"
#include "core/bankimport/camt_reader.h"
#include "core/bankimport/ing_csv_reader.h"
#include "core/bankimport/mt940_reader.h"
#include "core/bankimport/rabobank_csv_reader.h"
#include "core/bankimport/zip_archive_check.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>

namespace {
// A year of daily statements of a busy account stays far below this.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

const QString kUnknown = QStringLiteral(
    "Dit bestand is geen bankafschrift dat het programma kent. Kies een camt.053-bestand "
    "(.xml of .zip), een CSV-bestand van Rabobank of ING, een TAB-bestand van ABN AMRO of een "
    "MT940-bestand (.sta, .940).");
} // namespace

BankReadResult BankFileReader::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BankReadResult::failure(QStringLiteral("Het bestand %1 kan niet worden geopend.")
                                           .arg(QFileInfo(path).fileName()));
    if (file.size() > kMaxFileBytes)
        return BankReadResult::failure(
            QStringLiteral("Het bestand %1 is te groot voor een bankafschrift.")
                .arg(QFileInfo(path).fileName()));
    return readBytes(file.readAll());
}

QString BankFileReader::namePatterns()
{
    return QStringLiteral("*.xml *.053 *.zip *.csv *.txt *.tab *.sta *.940 *.mt940");
}

BankReadResult BankFileReader::readBytes(const QByteArray& bytes)
{
    BankReadResult result = readOne(bytes, false);
    for (BankStatement& statement : result.statements)
        finish(statement);
    return result;
}

BankReadResult BankFileReader::readOne(const QByteArray& bytes, bool insideZip)
{
    switch (BankFormatDetector::detect(bytes)) {
    case BankFileFormat::Zip:
        if (!insideZip)
            return readZip(bytes);
        break;
    case BankFileFormat::Camt:
        return CamtReader::read(bytes);
    case BankFileFormat::RabobankCsv:
        return RabobankCsvReader::read(BankText::decode(bytes));
    case BankFileFormat::IngCsv:
        return IngCsvReader::read(BankText::decode(bytes));
    case BankFileFormat::AbnAmroTab:
        return AbnAmroTabReader::read(BankText::decode(bytes));
    case BankFileFormat::Mt940:
        return Mt940Reader::read(BankText::decode(bytes));
    case BankFileFormat::Unknown:
        break;
    }
    return BankReadResult::failure(kUnknown);
}

BankReadResult BankFileReader::readZip(const QByteArray& bytes)
{
    const QString damaged =
        QStringLiteral("Het zip-bestand is beschadigd en kan niet worden gelezen.");
    if (!ZipArchiveCheck::isSound(bytes, kMaxFileBytes))
        return BankReadResult::failure(damaged);
    BankReadResult result;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              size_t(bytes.size()));
        orcus::zip_archive archive(&stream);
        archive.load();
        std::vector<std::string> names;
        for (size_t i = 0; i < archive.get_file_entry_count(); ++i)
            names.emplace_back(archive.get_file_entry_name(i));
        // Banks name the files of a period by date: read them in that order.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::vector<unsigned char> data;
            if (name.empty() || name.back() == '/' || !archive.read_file_entry(name, data))
                continue;
            // Orcus ends the buffer with a terminating zero that is not part of the file.
            while (!data.empty() && data.back() == 0)
                data.pop_back();
            const QByteArray member(reinterpret_cast<const char*>(data.data()),
                                    qsizetype(data.size()));
            const BankReadResult part = readOne(member, true);
            if (!part.ok())
                return BankReadResult::failure(
                    QStringLiteral("%1 (in %2)").arg(part.error, QString::fromStdString(name)));
            result.statements.append(part.statements);
        }
    } catch (const std::exception&) {
        return BankReadResult::failure(damaged);
    }
    if (result.statements.isEmpty())
        return BankReadResult::failure(QStringLiteral("Het zip-bestand bevat geen bankafschrift."));
    return result;
}

void BankFileReader::finish(BankStatement& statement)
{
    for (BankEntry& entry : statement.entries)
        if (entry.currency != u"EUR" || statement.currency != u"EUR")
            entry.state = BankEntry::kNotProcessed;
    BankEntryKey::assign(statement);
}
