/*
 * Turns the text of an ABN AMRO TAB export into bank statements. recognises tests the first line
 * for the TAB layout. read parses every line with BankCsvParser, using tabs, and checks each
 * record's columns. It fills one BankEntry per line, taking a SEPA description apart with
 * sepaFields, and passes each entry with its account and balance after to BankStatementBuilder.
 * The first bad line fails the whole read.
 */
#include "core/bankimport/abn_amro_tab_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/bankimport/bank_csv_header.h"
#include "core/bankimport/bank_statement_builder.h"

#include <QHash>

namespace {
// The minimum number of columns a line must have; extra ones are ignored.
constexpr int kColumns = 8;

QString lineError(int line, const QString& what)
{
    return QStringLiteral("Het ABN AMRO-bestand is onleesbaar: regel %1 %2.").arg(line).arg(what);
}

// "/TRTP/SEPA OVERBOEKING/IBAN/NL../BIC/../NAME/../REMI/../EREF/.." into its fields.
QHash<QString, QString> sepaFields(const QString& description)
{
    static const QStringList known = {
        QStringLiteral("TRTP"), QStringLiteral("IBAN"), QStringLiteral("BIC"),
        QStringLiteral("NAME"), QStringLiteral("REMI"), QStringLiteral("EREF"),
        QStringLiteral("MARF"), QStringLiteral("CSID"), QStringLiteral("RTRN"),
        QStringLiteral("ORDP"), QStringLiteral("BENM"), QStringLiteral("SWOC")};
    QHash<QString, QString> fields;
    // Only a description that starts with a slash is read as SEPA fields; otherwise no fields come
    // back and the caller keeps the whole text as remittance.
    if (!description.startsWith(u'/'))
        return fields;
    const QStringList parts = description.split(u'/');
    QString current;
    // parts[0] is the empty text before the leading slash. A known key seen for the first time
    // opens a field. Any other part, including a key already seen, is added to the open field with
    // its slash put back, and parts before the first key are dropped. For
    // "/TRTP/X/REMI/a/b/EREF/c", REMI becomes "a/b" and EREF becomes "c".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (known.contains(parts[i]) && !fields.contains(parts[i])) {
            current = parts[i];
            fields.insert(current, QString());
        } else if (!current.isEmpty()) {
            QString& value = fields[current];
            value += value.isEmpty() ? parts[i] : u'/' + parts[i];
        }
    }
    // Values are trimmed only after all their parts are joined.
    for (QString& value : fields)
        value = value.trimmed();
    return fields;
}

void readDescription(const QString& description, BankEntry& entry)
{
    const QHash<QString, QString> fields = sepaFields(description);
    // additionalInfo always keeps the full description, SEPA or not.
    entry.additionalInfo = description;
    if (fields.isEmpty()) {
        entry.remittanceText = description;
        return;
    }
    // Spaces are removed and letters uppercased, so differently written forms of one IBAN become
    // equal.
    entry.counterpartyIban = fields.value(QStringLiteral("IBAN")).remove(u' ').toUpper();
    entry.counterpartyBic = fields.value(QStringLiteral("BIC"));
    entry.counterpartyName = fields.value(QStringLiteral("NAME"));
    entry.remittanceText = fields.value(QStringLiteral("REMI"));
    entry.endToEndId = fields.value(QStringLiteral("EREF"));
    entry.mandateId = fields.value(QStringLiteral("MARF"));
    entry.returnReason = fields.value(QStringLiteral("RTRN"));
    // A return reason marks the entry as a reversal.
    entry.reversal = !entry.returnReason.isEmpty();
    // The placeholder NOTPROVIDED, in any case, counts as no end-to-end reference.
    if (entry.endToEndId.compare(u"NOTPROVIDED", Qt::CaseInsensitive) == 0)
        entry.endToEndId.clear();
}
} // namespace

bool AbnAmroTabReader::recognises(const QString& firstLine)
{
    // The export has no header, so recognition rests on the first data line: at least eight tab
    // cells, a date in the third and an amount in the seventh.
    const QStringList cells = firstLine.split(u'\t');
    return cells.size() >= kColumns && BankCsvHeader::parseDate(cells[2]).isValid() &&
           BankAmount::parseDutch(cells[6]).has_value();
}

BankReadResult AbnAmroTabReader::read(const QString& text)
{
    BankStatementBuilder builder(QStringLiteral("ABN AMRO TAB"));
    QList<BankCsvParser::Record> records;
    if (const Result parsed = BankCsvParser::parse(text, u'\t', &records); !parsed)
        return BankReadResult::failure(parsed.error);
    // Each record needs eight cells, a readable amount and balance after, and a valid booking
    // date; the value date is not checked and may stay invalid.
    for (const BankCsvParser::Record& record : std::as_const(records)) {
        if (record.cells.size() < kColumns)
            return BankReadResult::failure(
                lineError(record.line, QStringLiteral("heeft geen acht kolommen")));
        BankEntry entry;
        entry.sourceLine = record.line;
        entry.amountText = record.cells[6].trimmed();
        const std::optional<qint64> cents = BankAmount::parseDutch(entry.amountText);
        const std::optional<qint64> after = BankAmount::parseDutch(record.cells[4]);
        if (!cents || !after)
            return BankReadResult::failure(
                lineError(record.line, QStringLiteral("heeft geen geldig bedrag of saldo")));
        entry.amountCents = *cents;
        // A zero amount counts as credit.
        entry.credit = *cents >= 0;
        entry.currency = record.cells[1].trimmed().toUpper();
        entry.bookingDate = BankCsvHeader::parseDate(record.cells[2]);
        entry.valueDate = BankCsvHeader::parseDate(record.cells[5]);
        if (!entry.bookingDate.isValid())
            return BankReadResult::failure(
                lineError(record.line, QStringLiteral("heeft geen geldige datum")));
        readDescription(record.cells[7].trimmed(), entry);
        // The account is stripped of spaces and uppercased, and the balance after is passed along
        // to the builder.
        builder.add(record.cells[0].trimmed().remove(u' ').toUpper(), entry, after);
    }
    BankReadResult result;
    result.statements = builder.statements();
    // A text without records gives no statements and is refused as empty.
    if (result.statements.isEmpty())
        return BankReadResult::failure(QStringLiteral("Het ABN AMRO-bestand is leeg."));
    return result;
}
