/*
 * Turns a statement file into checked statements: readFile() opens and size-checks the file,
 * readBytes() dispatches on the detected content through readOne(), and every statement that comes
 * back is first checked by refuseUnusable() and then completed by finish(). A zip is read member
 * by member through the same readOne(), with nesting turned off, and the statements of all members
 * are collected. A single refused statement fails the whole read, so the caller gets either all
 * statements or only an error.
 */
#include "core/bankimport/bank_file_reader.h"

#include "core/bankimport/abn_amro_tab_reader.h"
#include "core/bankimport/bank_entry_key.h"
#include "core/bankimport/bank_file_format.h"
#include "core/bankimport/bank_text.h"
#include "core/bankimport/bounded_zip.h"
#include "core/bankimport/camt_reader.h"
#include "core/bankimport/ing_csv_reader.h"
#include "core/bankimport/mt940_reader.h"
#include "core/bankimport/rabobank_csv_reader.h"

#include <QFile>
#include <QFileInfo>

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
    // 256 MiB; the size is checked before readAll(), so an oversized file is not loaded.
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
    // false: the top-level file may be a zip, its members may not.
    BankReadResult result = readOne(bytes, false);
    for (BankStatement& statement : result.statements) {
        // Checked in order and stopped at the first refusal; statements already finished are then
        // discarded along with the result.
        if (const Result usable = refuseUnusable(statement); !usable)
            return BankReadResult::failure(usable.error);
        finish(statement);
    }
    return result;
}

Result BankFileReader::refuseUnusable(const BankStatement& statement)
{
    // '?' only fills the message; an empty IBAN is not refused here.
    const QString account = statement.ownIban.isEmpty() ? QStringLiteral("?") : statement.ownIban;
    if (const Result euro = statement.euroOnly(); !euro)
        return euro;
    if (!statement.entriesTotal())
        return Result::failure(
            QStringLiteral("De bedragen op het afschrift van rekening %1 tellen op tot meer dan "
                           "enig echt saldo; het bestand is beschadigd of geen echt afschrift. Er "
                           "is niets ingelezen.")
                .arg(account));
    return Result::success();
}

BankReadResult BankFileReader::readOne(const QByteArray& bytes, bool insideZip)
{
    switch (BankFormatDetector::detect(bytes)) {
    case BankFileFormat::Zip:
        // A zip inside a zip falls through to the unknown-file message instead of being unpacked
        // again.
        if (!insideZip)
            return readZip(bytes);
        break;
    case BankFileFormat::Camt:
        return CamtReader::read(bytes);
    case BankFileFormat::RabobankCsv:
        // Only camt gets the raw bytes; the text formats are decoded by BankText first.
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
    BankReadResult result;
    BoundedZip zip(bytes);
    const Result read = zip.forEach([&](const QString& name, const QByteArray& member) {
        // A member's error is returned with the member's name appended, as "... (in <name>)".
        const BankReadResult part = readOne(member, true);
        if (!part.ok())
            return Result::failure(QStringLiteral("%1 (in %2)").arg(part.error, name));
        result.statements.append(part.statements);
        return Result::success();
    });
    if (!read)
        return BankReadResult::failure(read.error);
    // A zip whose members all read but yield no statement is refused as well.
    if (result.statements.isEmpty())
        return BankReadResult::failure(QStringLiteral("Het zip-bestand bevat geen bankafschrift."));
    return result;
}

void BankFileReader::finish(BankStatement& statement)
{
    // An entry is marked not processed when its own currency or the statement's is not EUR; the
    // keys are assigned afterwards, and the state is not part of them.
    for (BankEntry& entry : statement.entries)
        if (entry.currency != u"EUR" || statement.currency != u"EUR")
            entry.state = BankEntry::kNotProcessed;
    BankEntryKey::assign(statement);
}
