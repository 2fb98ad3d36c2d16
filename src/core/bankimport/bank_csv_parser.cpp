#include "core/bankimport/bank_csv_parser.h"

namespace {
bool isBlank(const QStringList& cells)
{
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

QList<BankCsvParser::Record> BankCsvParser::parse(const QString& text, QChar separator)
{
    QList<Record> records;
    Record record;
    QString cell;
    bool quoted = false;
    int line = 1;
    record.line = 1;
    const auto endRecord = [&] {
        record.cells.append(cell);
        cell.clear();
        if (!isBlank(record.cells))
            records.append(record);
        record = Record();
        record.line = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            ++line;
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            record.cells.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            endRecord();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    endRecord();
    return records;
}

QChar BankCsvParser::separatorOf(const QString& text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\n')
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}
