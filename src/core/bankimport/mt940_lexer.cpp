/*
 * Splits MT940 text into fields line by line. A tagged line opens a field, and a "-" line becomes
 * a separator. Other lines continue an open :61: or :86: field, or must be envelope lines;
 * otherwise lexing stops with the line number.
 */
#include "core/bankimport/mt940_lexer.h"

namespace {
bool isUpperAlnum(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The fields whose text may go on over more lines.
bool continues(const QString& tag)
{
    return tag == u"61" || tag == u"86";
}
} // namespace

QString Mt940Lexer::tagOf(const QString& line)
{
    // The shortest tag line is ":20:", with its closing colon at index 3.
    if (line.size() < 4 || line[0] != u':')
        return {};
    const qsizetype end = line.indexOf(u':', 1);
    // A closing colon at index 3 to 5 allows tags of two to four characters, such as "20", "60F"
    // or "940".
    if (end < 3 || end > 5)
        return {};
    for (qsizetype i = 1; i < end; ++i)
        if (!isUpperAlnum(line[i]) || (i < 3 && !line[i].isDigit()))
            return {};
    return line.mid(1, end - 1);
}

bool Mt940Lexer::isSeparator(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed == u"-" || trimmed.startsWith(u"-}");
}

bool Mt940Lexer::isEnvelope(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'{') || trimmed == u":940:" || trimmed == u"940")
        return true;
    // A bank's BIC on a line of its own, as ABN AMRO writes before each statement.
    if (trimmed.size() != 8 && trimmed.size() != 11)
        return false;
    for (QChar c : trimmed)
        if (!isUpperAlnum(c))
            return false;
    return true;
}

QList<Mt940Field> Mt940Lexer::fields(const QString& text, QString& error)
{
    QList<Mt940Field> fields;
    bool open = false; // the last field may take a continuation line
    qsizetype start = 0;
    int number = 0;
    // The `<=` also reads a last line that has no newline; after a final newline it yields one
    // empty line, which is skipped.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so every error names the line as it stands in the file.
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QString tag = tagOf(line);
        if (tag == u"940")
            continue; // Rabobank's envelope line
        if (!tag.isEmpty()) {
            Mt940Field field;
            field.tag = tag;
            field.line = number;
            // The first line keeps the text after ":tag:", while the width counts the whole line,
            // because joined compares it with kLineWidth.
            field.lines = {line.mid(tag.size() + 2)};
            field.widths = {int(line.size())};
            fields.append(field);
            open = continues(tag);
        } else if (isSeparator(line)) {
            Mt940Field separator;
            separator.line = number;
            fields.append(separator);
            open = false;
        } else if (open) {
            // `open` is only true after a field was appended, so fields.back() exists here.
            fields.back().lines.append(line);
            fields.back().widths.append(int(line.size()));
        } else if (!isEnvelope(line)) {
            error = QStringLiteral("Het MT940-bestand is onleesbaar: regel %1 hoort bij geen "
                                   "veld (\"%2\").")
                        .arg(number)
                        .arg(line.trimmed().left(30));
            return {};
        }
    }
    return fields;
}
