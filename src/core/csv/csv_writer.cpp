#include "core/csv/csv_writer.h"

#include <QRegularExpression>

namespace {
// Whether a spreadsheet would take the text for a formula, or the text is such a text with
// guard quotes of its own in front (so one more quote keeps it apart when read back).
bool startsLikeFormula(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('\''))
        ++i;
    if (i >= text.size())
        return false;
    const QChar first = text.at(i);
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
           first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r');
}

bool needsQuotes(const QString& text, QChar separator)
{
    // A number's decimal comma is no separator to a reader that splits on semicolons.
    if (CsvWriter::isNumber(text))
        return text.contains(separator);
    for (const QChar c : text)
        if (c == separator || c == QLatin1Char(',') || c == QLatin1Char(';') ||
            c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}
} // namespace

bool CsvWriter::isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+([.,][0-9]+)*$"));
    return number.match(text).hasMatch();
}

QString CsvWriter::guarded(const QString& text)
{
    if (isNumber(text) || !startsLikeFormula(text))
        return text;
    return QLatin1Char('\'') + text;
}

QString CsvWriter::unguarded(const QString& cell)
{
    if (cell.startsWith(QLatin1Char('\'')) && startsLikeFormula(cell.mid(1)))
        return cell.mid(1);
    return cell;
}

QString CsvWriter::cell(const QString& text, QChar separator)
{
    const QString safe = guarded(text);
    if (!needsQuotes(safe, separator))
        return safe;
    QString doubled = safe;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

void CsvWriter::addRow(const QStringList& cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const QString& text : cells)
        written << cell(text, m_separator);
    m_text += written.join(m_separator) + QStringLiteral("\r\n");
}

QByteArray CsvWriter::withByteOrderMark(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
