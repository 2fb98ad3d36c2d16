/*
 * Tests CsvWriter's guard against cells a spreadsheet would run as formulas, on single cells and
 * on every CSV export built on it. Single cells are compared with their exact written form, and
 * guarded text must unguard back to itself. Whole files from the member sheet, journal, arrears
 * and member-data writers are parsed by Python's csv module, so each cell is judged as an
 * independent reader sees it. The member sheet is also written and read back through
 * CsvSheetReader to show that typed text survives unchanged.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/annualaccounts/books_csv.h"
#include "core/collection/arrears_overview.h"
#include "core/csv/csv_writer.h"
#include "core/members/member_data_export.h"
#include "core/members/spreadsheet/csv_sheet_reader.h"
#include "core/members/spreadsheet/csv_sheet_writer.h"
#include "core/store/table.h"
#include "support/temp_administration.h"

namespace {
// Names a stranger may give, and descriptions a bank statement may carry.
const QStringList kHostile{QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
                           QStringLiteral("+cmd|' /C calc'!A0"),
                           QStringLiteral("@SUM(1)"),
                           QStringLiteral("-2+3"),
                           QStringLiteral("\t=1"),
                           QStringLiteral("\r=1"),
                           QStringLiteral("'=1")};

// The cells of a CSV file as Python's csv module reads them, one per line, with \t, \r and
// \n written out.
QStringList cellsByPython(const QByteArray& bytes, char separator)
{
    // The file lives in a temporary directory that is removed when dir goes out of scope, after
    // Python has read it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blad.csv"));
    QFile file(path);
    // An empty list signals any failure to write the file or to run Python, and callers treat
    // empty as an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    QProcess python;
    // utf-8-sig skips a byte order mark if the writer puts one first, and unicode_escape keeps
    // tabs, carriage returns and newlines inside a cell from splitting the output lines.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                                 "        for cell in row:\n"
                                 "            print(cell.encode('unicode_escape').decode())\n"),
                  path, QString(QLatin1Char(separator))});
    // Waits up to 20 seconds; a timeout or a non-zero exit gives the empty list.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    // The trailing newline leaves one empty string at the end, which runsAsFormula lets pass.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// A cell a spreadsheet would run: it starts with a formula character and is no number.
bool runsAsFormula(const QString& escaped)
{
    QString cell = escaped;
    // Only \t and \r are turned back, since they are the control characters in the formula-start
    // set checked below.
    cell.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    cell.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    if (cell.isEmpty() || CsvWriter::isNumber(cell))
        return false;
    // A leading quote makes the cell plain text, so any guarded cell passes.
    return QStringLiteral("=+-@\t\r").contains(cell.front());
}
} // namespace

class TestCsvWriter : public QObject
{
    Q_OBJECT
private slots:
    void formulaCellsAreGuarded_data();
    void formulaCellsAreGuarded();
    void readingBackIsLossless_data();
    void readingBackIsLossless();
    void noWriterLetsAFormulaThrough();
    void memberSheetRoundTrip();
};

void TestCsvWriter::formulaCellsAreGuarded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    // A leading =, +, @, - or tab earns a single quote; the phone number shows that text which
    // only looks numeric is still guarded.
    QTest::newRow("equals") << "=1+2"
                            << "'=1+2";
    QTest::newRow("plus") << "+31 6 12345678"
                          << "'+31 6 12345678";
    QTest::newRow("at") << "@SUM(1)"
                        << "'@SUM(1)";
    QTest::newRow("minus text") << "-x"
                                << "'-x";
    QTest::newRow("tab") << "\tx"
                         << "'\tx";
    // A carriage return also forces double quotes around the whole cell, with the guard quote
    // inside them.
    QTest::newRow("carriage return") << "\rx"
                                     << "\"'\rx\"";
    // Inner double quotes are doubled as CSV requires, and the guard quote sits inside the
    // surrounding quotes.
    QTest::newRow("hyperlink quoted as well") << "=HYPERLINK(\"http://x\",\"y\")"
                                              << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
    // Amounts with a decimal comma, with or without thousand dots, keep their minus sign unguarded
    // so they stay numbers.
    QTest::newRow("negative amount stays a number") << "-12,50"
                                                    << "-12,50";
    QTest::newRow("amount with thousands") << "-1.234,56"
                                           << "-1.234,56";
    QTest::newRow("date") << "31-12-2025"
                          << "31-12-2025";
    // A leading quote alone is not guarded, so Dutch names keep their form; a quote before a
    // formula character gets a second one, so unguarded strips exactly one.
    QTest::newRow("Dutch name with a quote") << "'t Hart"
                                             << "'t Hart";
    QTest::newRow("quote before a formula") << "'=x"
                                            << "''=x";
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("plain") << "Jansen"
                           << "Jansen";
}

void TestCsvWriter::formulaCellsAreGuarded()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(CsvWriter::cell(text, QLatin1Char(';')), cell);
}

void TestCsvWriter::readingBackIsLossless_data()
{
    QTest::addColumn<QString>("text");
    // Adds texts that start with quotes, a lone quote, a lone minus and the empty string, where a
    // stray or missing quote would show.
    for (const QString& text :
         kHostile + QStringList{QStringLiteral("+31 6 12345678"), QStringLiteral("'t Hart"),
                                QStringLiteral("'s-Gravendeel"), QStringLiteral("''=x"),
                                QStringLiteral("'"), QStringLiteral("-12,50"),
                                QStringLiteral("'-12,50"), QStringLiteral("-"), QString()})
        QTest::newRow(qPrintable(QString(text)
                                     .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
                                     .replace(QLatin1Char('\r'), QStringLiteral("\\r"))))
            << text;
}

void TestCsvWriter::readingBackIsLossless()
{
    QFETCH(QString, text);
    QCOMPARE(CsvWriter::unguarded(CsvWriter::guarded(text)), text);
}

void TestCsvWriter::noWriterLetsAFormulaThrough()
{
    TempAdministration adm;
    // Each hostile text becomes a journal description with amount -12.5 and a journal number one
    // past the current record count.
    Table& journal = adm.data.journaaltabel;
    for (const QString& text : kHostile) {
        QVERIFY(journal.append());
        QVERIFY(journal.setValue(QStringLiteral("JrNr"), journal.recordCount() + 1));
        QVERIFY(journal.setValue(QStringLiteral("Omschrijving"), text));
        QVERIFY(journal.setValue(QStringLiteral("Bedrag"), -12.5));
        QVERIFY(journal.post());
    }
    SheetTable sheet;
    sheet.headers = kHostile;
    QList<ArrearsLine> arrears;
    QList<MemberDataLine> personal;
    for (const QString& text : kHostile) {
        MemberSheet::Row row;
        row.fill(text);
        sheet.rows.push_back(row);
        // The hostile text is the only string in each arrears line and fills all three fields of
        // each member-data line.
        arrears.append({-1, 7, text, {1, 2}, 12.5});
        personal.append({text, text, text});
    }
    const struct
    {
        const char* name;
        QByteArray bytes;
        int hostileCells;
    } files[] = {
        {"member sheet", CsvSheetWriter::bytes(sheet), int(kHostile.size()) * 24},
        {"audit committee journal", BooksCsv::journal(adm.data), int(kHostile.size())},
        {"arrears", ArrearsOverview::csv(arrears), int(kHostile.size())},
        {"member's own data", MemberDataExport::csv(personal), int(kHostile.size()) * 3},
    };
    for (const auto& file : files) {
        const QStringList cells = cellsByPython(file.bytes, ';');
        QVERIFY2(!cells.isEmpty(), file.name);
        int guarded = 0;
        for (const QString& cell : cells) {
            // No cell, as Python reads it, may start with a formula character unless it is a
            // number.
            QVERIFY2(!runsAsFormula(cell),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(file.name), cell)));
            guarded += cell.startsWith(QLatin1Char('\'')) ? 1 : 0;
        }
        // Reaching hostileCells guarded cells shows the hostile texts were written guarded and not
        // lost.
        QVERIFY2(guarded >= file.hostileCells, file.name);
        // Amounts stay numbers a spreadsheet can add up.
        if (QByteArray(file.name) == "audit committee journal")
            QVERIFY(cells.contains(QStringLiteral("-12,50")));
    }
}

void TestCsvWriter::memberSheetRoundTrip()
{
    const QStringList typed =
        kHostile + QStringList{QStringLiteral("+31 6 12345678"), QStringLiteral("'t Hart"),
                               QStringLiteral("'s-Gravendeel")};
    SheetTable sheet;
    sheet.headers = QStringList(MemberSheet::KeptColumns, QStringLiteral("kop"));
    for (const QString& text : typed) {
        MemberSheet::Row row;
        row.fill(text);
        sheet.rows.push_back(row);
    }
    const MemberSheet read = CsvSheetReader::read(CsvSheetWriter::bytes(sheet));
    for (int i = 0; i < typed.size(); ++i) {
        // Row numbers are offset by two from the index into typed; when a row is missing, rowError
        // supplies the reader's message.
        const MemberSheet::Row* row = read.row(i + 2);
        QVERIFY2(row, qPrintable(read.rowError(i + 2)));
        // Every cell of a row must equal the text it was filled with, so the guard quote is
        // written on output and stripped again on reading.
        for (const QString& cell : *row)
            QCOMPARE(cell, typed.at(i));
    }
}

QTEST_MAIN(TestCsvWriter)
#include "test_csv_writer.moc"
