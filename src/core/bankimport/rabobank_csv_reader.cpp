/*
 * Reads Rabobank's comma-separated export into bank statements. The first record is the header,
 * and its required columns are checked before any line is read. Every later record becomes one
 * BankEntry, which a BankStatementBuilder files under the record's own IBAN with the balance after
 * it. The first line without a valid amount or booking date stops the whole read with a Dutch
 * message naming that line, so no partial statement comes back.
 */
#include "core/bankimport/rabobank_csv_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/bankimport/bank_csv_header.h"
#include "core/bankimport/bank_statement_builder.h"

namespace {
// Only these four are checked at the header; every other column is looked up per line.
const QStringList kRequired = {QStringLiteral("IBAN/BBAN"), QStringLiteral("Volgnr"),
                               QStringLiteral("Datum"), QStringLiteral("Bedrag")};

QString lineError(int line, const QString& what)
{
    return QStringLiteral("Het Rabobank-bestand is onleesbaar: regel %1 %2.").arg(line).arg(what);
}

QString description(const BankCsvHeader& header, const BankCsvParser::Record& record)
{
    QStringList parts;
    // Only non-empty descriptions are kept, so a blank middle column leaves no double space.
    for (int i = 1; i <= 3; ++i)
        if (const QString part = header.value(record, QStringLiteral("Omschrijving-%1").arg(i));
            !part.isEmpty())
            parts.append(part);
    return parts.join(u' ');
}

void readTexts(const BankCsvHeader& header, const BankCsvParser::Record& record, BankEntry& entry)
{
    entry.bankReference = header.value(record, QStringLiteral("Volgnr"));
    entry.counterpartyIban =
        header.value(record, QStringLiteral("Tegenrekening IBAN/BBAN")).remove(u' ').toUpper();
    entry.counterpartyName = header.value(record, QStringLiteral("Naam tegenpartij"));
    entry.counterpartyBic = header.value(record, QStringLiteral("BIC tegenpartij"));
    entry.batchId = header.value(record, QStringLiteral("Batch ID"));
    entry.endToEndId = header.value(record, QStringLiteral("Transactiereferentie"));
    entry.mandateId = header.value(record, QStringLiteral("Machtigingskenmerk"));
    entry.returnReason = header.value(record, QStringLiteral("Reden retour"));
    // A filled return reason is what marks the line as a reversal.
    entry.reversal = !entry.returnReason.isEmpty();
    entry.remittanceText = description(header, record);
}
} // namespace

bool RabobankCsvReader::recognises(const QString& firstLine)
{
    // Both names must stand in the first line; either one alone is not taken for a Rabobank file.
    return firstLine.contains(u"IBAN/BBAN") && firstLine.contains(u"Volgnr");
}

BankReadResult RabobankCsvReader::read(const QString& text)
{
    QList<BankCsvParser::Record> records;
    if (const Result parsed = BankCsvParser::parse(text, u',', &records); !parsed)
        return BankReadResult::failure(parsed.error);
    if (records.isEmpty())
        return BankReadResult::failure(QStringLiteral("Het Rabobank-bestand is leeg."));
    const BankCsvHeader header(records.front().cells);
    if (const QString missing = header.firstMissing(kRequired); !missing.isEmpty())
        return BankReadResult::failure(
            lineError(1, QStringLiteral("mist de kolom \"%1\"").arg(missing)));
    BankStatementBuilder builder(QStringLiteral("Rabobank CSV"));
    // Index 0 is the header, so data starts at 1; record.line keeps the file's own line number for
    // messages.
    for (qsizetype i = 1; i < records.size(); ++i) {
        const BankCsvParser::Record& record = records[i];
        BankEntry entry;
        entry.sourceLine = record.line;
        const QString amountText = header.value(record, QStringLiteral("Bedrag"));
        const std::optional<qint64> cents = BankAmount::parseDutch(amountText);
        if (!cents)
            return BankReadResult::failure(lineError(
                record.line, QStringLiteral("heeft geen geldig bedrag (\"%1\")").arg(amountText)));
        entry.amountCents = *cents;
        entry.amountText = amountText;
        // A zero amount counts as credit.
        entry.credit = *cents >= 0;
        entry.bookingDate = BankCsvHeader::parseDate(header.value(record, QStringLiteral("Datum")));
        if (!entry.bookingDate.isValid())
            return BankReadResult::failure(
                lineError(record.line, QStringLiteral("heeft geen geldige datum")));
        // The interest date is not required: when it does not parse, the entry keeps an invalid
        // value date.
        entry.valueDate =
            BankCsvHeader::parseDate(header.value(record, QStringLiteral("Rentedatum")));
        // An empty currency column leaves the currency as BankEntry sets it.
        if (const QString currency = header.value(record, QStringLiteral("Munt"));
            !currency.isEmpty())
            entry.currency = currency.toUpper();
        readTexts(header, record, entry);
        const QString balance = header.value(record, QStringLiteral("Saldo na trn"));
        const QString iban =
            header.value(record, QStringLiteral("IBAN/BBAN")).remove(u' ').toUpper();
        // Unlike the amount, the balance may fail to parse without stopping the read. The IBAN is
        // stripped and upper-cased like the counterparty's, so differently spelled copies of one
        // account give one key.
        builder.add(iban, entry, BankAmount::parseDutch(balance));
    }
    builder.putInDateOrder();
    BankReadResult result;
    result.statements = builder.statements();
    return result;
}
