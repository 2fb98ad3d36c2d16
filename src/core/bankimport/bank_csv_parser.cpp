/*
 * Splits a bank export into records line by line. parse() cuts the text at newlines, drops a
 * trailing carriage return and skips lines of only whitespace, then hands each remaining line with
 * its 1-based number to parseLine(), which walks it character by character with a small quote
 * state. A record whose cells are all blank is counted and dropped; any other is appended to the
 * output list, which is cleared first so records from an earlier call never remain. separatorOf()
 * stands apart and picks comma or semicolon from the header line before parsing.
 */
#include "core/bankimport/bank_csv_parser.h"

namespace {
// True also for an empty list; a cell of only spaces counts as blank.
bool isBlank(const QStringList& cells)
{
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

Result openQuote(int line)
{
    return Result::failure(
        QStringLiteral("Het bestand is onleesbaar: op regel %1 wordt een aanhalingsteken niet "
                       "gesloten, zodat niet vast te stellen is waar de boeking eindigt. Er is "
                       "niets ingelezen; vraag de bank om een nieuw bestand.")
            .arg(line));
}
} // namespace

Result BankCsvParser::parseLine(const QString& line, QChar separator, int number, Record* record)
{
    // TAB exports are not quoted, so there a double quote is always plain text.
    const bool quoting = separator != u'\t';
    QString cell;
    bool quoted = false;
    bool atCellStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const bool last = i + 1 == line.size();
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character: `"a""b";c` with `;`
            // yields the cells `a"b` and `c`.
            if (c == u'"' && !last && line[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"' && (last || line[i + 1] == separator)) {
                // Reached only when the separator or the line's end follows the quote; the
                // separator is then handled unquoted on the next step, and atCellStart stays
                // false, so any further quote in this cell is kept as text.
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && quoting && atCellStart) {
            // Only a quote as the very first character of a cell opens quoting; `ab"c` keeps its
            // quote as text.
            quoted = true;
            atCellStart = false;
        } else if (c == separator) {
            record->cells.append(cell);
            cell.clear();
            atCellStart = true;
        } else {
            cell += c;
            atCellStart = false;
        }
    }
    // The line ended inside quotes: the whole file is refused, naming the line, and this record is
    // not completed.
    if (quoted)
        return openQuote(number);
    // The last cell is appended here, so a line ending in a separator gets a final empty cell and
    // a line with n separators yields n+1 cells.
    record->cells.append(cell);
    return Result::success();
}

Result BankCsvParser::parse(const QString& text, QChar separator, QList<Record>* records)
{
    records->clear();
    const QStringList lines = text.split(u'\n');
    int nonBlank = 0;
    int empty = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        ++nonBlank;
        Record record;
        // Blank lines are skipped without renumbering, so the record keeps its line number in the
        // file.
        record.line = int(i + 1);
        if (const Result read = parseLine(line, separator, record.line, &record); !read)
            return read;
        // A line such as ` ; ; ` has only blank cells; it is dropped but counted.
        if (isBlank(record.cells))
            ++empty;
        else
            records->append(record);
    }
    // Only a line of empty cells may be passed over; nothing is merged or lost.
    if (records->size() + empty != nonBlank)
        return Result::failure(QStringLiteral("Het bestand is onleesbaar: het aantal gelezen "
                                              "boekingen klopt niet met het aantal regels. Er is "
                                              "niets ingelezen."));
    return Result::success();
}

QChar BankCsvParser::separatorOf(const QString& text)
{
    // Counting stops at the first newline outside quotes, so only the header line decides, and a
    // tie, including none of either, gives comma. Example: `Datum;Naam;"1,50"` has two semicolons
    // and no counted comma, giving semicolon.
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
