#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every CSV file the program writes is built here: UTF-8 with a byte-order mark, one record
// per line ending in CR LF, a cell quoted when it holds the separator, a comma, a semicolon,
// a quote, a line break or blanks at its edges (a number only for the separator).
//
// A spreadsheet program runs a cell that starts with =, +, -, @, a tab or a carriage return
// as a formula, and member names and bank descriptions come from outside. Such a text cell
// gets a ' in front (as the OWASP guidance on CSV injection says), so it shows as the text it
// is; a plain number ("-12,50", "1.234,56") stays a number. Reading back strips exactly that
// quote and no other: guarded(unguarded(x)) is lossless, "'t Hart" stays as typed.
class CsvWriter
{
public:
    explicit CsvWriter(QChar separator = QLatin1Char(';')) : m_separator(separator) {}

    void addRow(const QStringList& cells);
    // The records so far, and the file's bytes: UTF-8, the byte-order mark first.
    QString text() const { return m_text; }
    QByteArray bytes() const { return withByteOrderMark(m_text); }
    static QByteArray withByteOrderMark(const QString& text);

    // One cell as it goes into the file: guarded, then quoted where needed.
    static QString cell(const QString& text, QChar separator);
    // The text as a spreadsheet must show it: a ' in front where it would start a formula.
    static QString guarded(const QString& text);
    // A cell read back from a file: the guard's quote taken off again.
    static QString unguarded(const QString& cell);
    // A whole or decimal number, perhaps negative and with thousands separators.
    static bool isNumber(const QString& text);

private:
    QChar m_separator;
    QString m_text;
};
