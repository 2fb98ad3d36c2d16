/*
 * Reads ING's CSV export into bank statements. The first record is the header, and its required
 * columns are checked before any data row. Each later row becomes one BankEntry, handed to a
 * BankStatementBuilder with the row's own IBAN and the balance after the row, when given. The
 * first unreadable amount or date fails the whole file, naming its line. The description,
 * reference and mandate come from labelled parts of the Mededelingen column.
 */
#include "core/bankimport/ing_csv_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/bankimport/bank_csv_header.h"
#include "core/bankimport/bank_statement_builder.h"

namespace {
const QStringList kRequired = {QStringLiteral("Datum"), QStringLiteral("Rekening"),
                               QStringLiteral("Af Bij"), QStringLiteral("Bedrag (EUR)")};

QString lineError(int line, const QString& what)
{
    return QStringLiteral("Het ING-bestand is onleesbaar: regel %1 %2.").arg(line).arg(what);
}

// ING writes the balance after each line as an unsigned-or-signed Dutch amount.
std::optional<qint64> balanceOf(const BankCsvHeader& header, const BankCsvParser::Record& record)
{
    // An absent column and an empty cell both give nullopt, so files without the balance column
    // still read.
    const QString text = header.value(record, QStringLiteral("Saldo na mutatie"));
    return text.isEmpty() ? std::nullopt : BankAmount::parseDutch(text);
}

// The value after "Label:" in ING's Mededelingen, up to the next known label.
QString labelled(const QString& text, const QString& label)
{
    static const QStringList labels = {QStringLiteral("Naam:"),
                                       QStringLiteral("Omschrijving:"),
                                       QStringLiteral("IBAN:"),
                                       QStringLiteral("Kenmerk:"),
                                       QStringLiteral("Machtiging ID:"),
                                       QStringLiteral("Incassant ID:"),
                                       QStringLiteral("Doorlopende incasso"),
                                       QStringLiteral("Datum/Tijd:"),
                                       QStringLiteral("Valutadatum:")};
    const qsizetype start = text.indexOf(label);
    if (start < 0)
        return {};
    // The value ends at the nearest other known label after it, not at the end of the text.
    // Example: "Naam: X Omschrijving: contributie IBAN: …" with "Omschrijving:" gives
    // "contributie". Matching is case-sensitive and uses the label's first occurrence.
    const qsizetype from = start + label.size();
    qsizetype end = text.size();
    for (const QString& other : labels)
        if (const qsizetype at = text.indexOf(other, from); at >= 0 && at < end)
            end = at;
    return text.mid(from, end - from).trimmed();
}
} // namespace

bool IngCsvReader::recognises(const QString& firstLine)
{
    return firstLine.contains(u"Naam / Omschrijving") && firstLine.contains(u"Af Bij");
}

BankReadResult IngCsvReader::read(const QString& text)
{
    QList<BankCsvParser::Record> records;
    if (const Result parsed =
            BankCsvParser::parse(text, BankCsvParser::separatorOf(text), &records);
        !parsed)
        return BankReadResult::failure(parsed.error);
    if (records.isEmpty())
        return BankReadResult::failure(QStringLiteral("Het ING-bestand is leeg."));
    // Columns are looked up by header name, so their order in the file does not matter.
    const BankCsvHeader header(records.front().cells);
    if (const QString missing = header.firstMissing(kRequired); !missing.isEmpty())
        return BankReadResult::failure(
            lineError(1, QStringLiteral("mist de kolom \"%1\"").arg(missing)));
    BankStatementBuilder builder(QStringLiteral("ING CSV"));
    for (qsizetype i = 1; i < records.size(); ++i) {
        const BankCsvParser::Record& record = records[i];
        BankEntry entry;
        entry.sourceLine = record.line;
        const QString amountText = header.value(record, QStringLiteral("Bedrag (EUR)"));
        const std::optional<qint64> cents = BankAmount::parseDutch(amountText);
        // The amount must be unsigned because the sign comes from Af Bij. Example: "12,50" with
        // "Af" gives -1250, and with "Bij" gives 1250.
        if (!cents || *cents < 0)
            return BankReadResult::failure(lineError(
                record.line, QStringLiteral("heeft geen geldig bedrag (\"%1\")").arg(amountText)));
        const QString direction = header.value(record, QStringLiteral("Af Bij"));
        // Any value other than "Af", in any case, counts as a credit.
        entry.credit = direction.compare(u"Af", Qt::CaseInsensitive) != 0;
        entry.amountCents = entry.credit ? *cents : -*cents;
        entry.amountText = amountText;
        entry.bookingDate = BankCsvHeader::parseDate(header.value(record, QStringLiteral("Datum")));
        if (!entry.bookingDate.isValid())
            return BankReadResult::failure(
                lineError(record.line, QStringLiteral("heeft geen geldige datum")));
        // The export has one date per row, so the value date is set to the booking date.
        entry.valueDate = entry.bookingDate;
        entry.counterpartyName = header.value(record, QStringLiteral("Naam / Omschrijving"));
        entry.counterpartyIban =
            header.value(record, QStringLiteral("Tegenrekening")).remove(u' ').toUpper();
        const QString notes = header.value(record, QStringLiteral("Mededelingen"));
        const QString described = labelled(notes, QStringLiteral("Omschrijving:"));
        // Without an "Omschrijving:" label, the whole Mededelingen text serves as the remittance.
        // The full text is kept in additionalInfo either way.
        entry.remittanceText = described.isEmpty() ? notes : described;
        entry.additionalInfo = notes;
        entry.endToEndId = labelled(notes, QStringLiteral("Kenmerk:"));
        entry.mandateId = labelled(notes, QStringLiteral("Machtiging ID:"));
        // The Rekening column is the own account and goes to the builder with each entry. The
        // counterparty comes from Tegenrekening instead.
        const QString iban =
            header.value(record, QStringLiteral("Rekening")).remove(u' ').toUpper();
        builder.add(iban, entry, balanceOf(header, record));
    }
    // Called once, after every row has been added.
    builder.putInDateOrder();
    BankReadResult result;
    result.statements = builder.statements();
    return result;
}
