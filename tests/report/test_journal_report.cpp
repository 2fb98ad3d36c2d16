/*
 * Tests the journal report and the balance sheet. The journal prints only the rows the table's
 * filter lets through, with their total, and leaves the table's current row and edit state as they
 * were. Both reports also save as PDF, and the text of each file, read back with the pdftotext
 * tool, must show the page count, captions, page numbers and amounts. postLines fills the journal
 * with entries whose dates, descriptions and amounts follow a fixed pattern, so counts and totals
 * can be predicted.
 */
#include "core/amount_format.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/journal_report.h"
#include "statement_test_books.h"

#include <QProcess>
#include <QtTest>

namespace {
// Runs pdftotext in layout mode with its output on stdout. A run that fails, cannot start or takes
// over 30 seconds gives an empty string, so the checks on the text fail instead.
QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Posts count entries from 701 to bank 101, one day apart from 2 January 2024. Every third entry
// is "Zaalhuur café i" and the others are "Contributie i". Entry i is worth 10 + 0.25·i, so entry
// 3 is 10.75.
void postLines(StatementTestBooks& books, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString description = i % 3 == 0 ? QStringLiteral("Zaalhuur café %1").arg(i)
                                               : QStringLiteral("Contributie %1").arg(i);
        QVERIFY(books.ledger.PostJournalEntry(701, 101, description, QDate(2024, 1, 1).addDays(i),
                                              10.0 + i * 0.25));
    }
}
} // namespace

class TestJournalReport : public QObject
{
    Q_OBJECT
private slots:
    void printsTheFilteredLinesAndTheirTotal();
    void keepsTheTablePosition();
    void savesBalanceSheetAndThreePageJournalAsPdf();
};

void TestJournalReport::printsTheFilteredLinesAndTheirTotal()
{
    StatementTestBooks books;
    postLines(books, 30);
    Table& journal = books.data.journaaltabel;
    journal.setFiltered(true);
    // The upper-case pattern still matches "Zaalhuur". Of 30 entries, every third passes, 10 in
    // all, as checked below.
    QVERIFY(journal.setFilter(QStringLiteral("( Omschrijving LIKE '%ZAALHUUR%' )")));
    double shown = 0;
    // The expected total is summed from the rows the filtered table shows.
    for (int row = 0; row < journal.recordCount(); ++row)
        shown +=
            journal.valueAt(row, journal.schema().fieldIndex(QStringLiteral("Bedrag"))).toDouble();
    QCOMPARE(journal.recordCount(), 10);

    JournalReport report(journal, books.settings);
    // Generating twice checks that a second run gives the same lines and total, with nothing
    // carried over from the first.
    for (int run = 0; run < 2; ++run) {
        const auto document = report.generate();
        QVERIFY(document);
        QCOMPARE(report.total().toEuros(), shown);
        const QStringList texts = document->page(0).textsInReadingOrder();
        QCOMPARE(texts.filter(QStringLiteral("Zaalhuur café")).size(), 10);
        // No unfiltered contribution entry may appear on the page.
        QVERIFY(texts.filter(QRegularExpression(QStringLiteral("^Contributie \\d+$"))).isEmpty());
        const PageItem* caption =
            document->page(0).findText(QString::fromLatin1(JournalReport::TotalCaption));
        QVERIFY(caption);
        // The total line carries the sum of the shown rows in currency format.
        QVERIFY(StatementTestBooks::lineOf(document->page(0), caption)
                    .values()
                    .contains(AmountFormat::currency(shown)));
        for (const char* head :
             {"Bkst", "Datum", "Omschrijving", "Van rekening", "Naar rekening", "Bedrag"})
            QVERIFY2(document->page(0).findText(QString::fromLatin1(head)), head);
    }
}

void TestJournalReport::keepsTheTablePosition()
{
    StatementTestBooks books;
    postLines(books, 12);
    Table& journal = books.data.journaaltabel;
    // Leave the table on row 6 with an unsaved edit pending.
    QVERIFY(journal.moveToRow(6));
    QVERIFY(journal.edit());
    QVERIFY(journal.setValue(QStringLiteral("Omschrijving"), QStringLiteral("nog niet bewaard")));
    JournalReport report(journal, books.settings);
    const auto document = report.generate();
    // After generating, the table is still on row 6 and in edit mode, and the report printed the
    // edited value that was never posted.
    QCOMPARE(journal.row(), 6);
    QCOMPARE(journal.state(), Table::State::Edit);
    QVERIFY(document->page(0).findText(QStringLiteral("nog niet bewaard")));
}

void TestJournalReport::savesBalanceSheetAndThreePageJournalAsPdf()
{
    StatementTestBooks books;
    books.settings.setAssociationName(QStringLiteral("Muziekvereniging Ëlsloo"));
    books.setAccount(101, 0, QStringLiteral("Bank ING"));
    // 130 entries fill three pages of the journal.
    postLines(books, 130);
    books.recomputeTotals();
    QTemporaryDir out;

    JournalReport journal(books.data.journaaltabel, books.settings);
    const QString journalPdf = out.filePath(QStringLiteral("journaal.pdf"));
    const Result journalSaved = journal.saveAsPdf(journalPdf);
    QVERIFY2(journalSaved, qPrintable(journalSaved.error));
    const QString journalText = pdfText(journalPdf);
    // pdftotext ends every page with a form feed, so three form feeds mean three pages.
    QCOMPARE(journalText.count(QLatin1Char('\f')), 3);
    // The report title occurs six times in all across the three pages.
    QCOMPARE(journalText.count(QStringLiteral("Overzicht journaal van Muziekvereniging Ëlsloo")),
             6);
    for (int page = 1; page <= 3; ++page)
        QVERIFY(
            journalText.contains(QRegularExpression(QStringLiteral("Blad :\\s+%1\\s").arg(page))));
    // Entry 129 is a multiple of three, so it is a hall-rent line near the end and must be
    // printed.
    QVERIFY(journalText.contains(QStringLiteral("Zaalhuur café 129")));
    QVERIFY(journalText.contains(QStringLiteral("Totaaltelling van de getoonde mutaties")));
    QVERIFY(journalText.contains(journal.total().currency()));

    BalanceSheetReport balance(books.data, books.settings);
    // toonsaldo must succeed for the books' report year before the balance can be saved.
    QVERIFY(balance.toonsaldo(books.reportYear));
    const QString balancePdf = out.filePath(QStringLiteral("balans.pdf"));
    const Result balanceSaved = balance.saveAsPdf(balancePdf);
    QVERIFY2(balanceSaved, qPrintable(balanceSaved.error));
    const QString balanceText = pdfText(balancePdf);
    QCOMPARE(balanceText.count(QLatin1Char('\f')), 1);
    QVERIFY(balanceText.contains(
        QRegularExpression(QStringLiteral("BALANS\\s+2024\\s+van :\\s+Muziekvereniging Ëlsloo"))));
    const QString bank = AmountFormat::format(books.ledger.balance(101));
    // The formatted bank balance must end the bank line. It is escaped because it contains
    // characters such as "." that are special in a pattern.
    QVERIFY(balanceText.contains(QRegularExpression(
        QStringLiteral("Bank ING\\s+%1\\n").arg(QRegularExpression::escape(bank)))));
    QVERIFY(balanceText.contains(QStringLiteral("TOTALEN")));
    QVERIFY(balanceText.contains(QStringLiteral("€")));
    QVERIFY(balanceText.contains(QStringLiteral("Printdatum :")));
}

QTEST_MAIN(TestJournalReport)
#include "test_journal_report.moc"
