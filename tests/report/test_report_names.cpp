/*
 * Checks how four report definitions name their saved files and title their documents, in Dutch,
 * from the year box and the association name. The local `Kind` enum picks which report the shared
 * `generate` helper builds and runs once. The data-driven `nameAndTitle` test compares the
 * suggested PDF file name and the document title for each row, including an empty year, a year
 * with a slash and no association. `pdfCarriesTheTitle` saves one balance sheet by two routes and
 * reads the Title entry back out of the PDF with pdfinfo.
 */
#include "report/definitions/account_list_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/pdf_saver.h"
#include "report_test_support.h"
#include "statement_test_books.h"

#include <QtTest>

#include <memory>

namespace {
// Rows store the report choice in an int column, so the test casts these enumerators to int and
// back again.
enum class Kind
{
    BalanceSheet,
    IncomeStatement,
    Journal,
    AccountList,
};

// The report of `kind`, filled as its main-window button fills it, and one run of it.
std::shared_ptr<ReportDocument> generate(StatementTestBooks& books, Kind kind)
{
    switch (kind) {
    // The two statements must be filled for the year with toonsaldo before generate; the journal
    // and the account list are built straight from their tables.
    case Kind::BalanceSheet: {
        BalanceSheetReport report(books.data, books.settings);
        report.toonsaldo(books.reportYear);
        return report.generate();
    }
    case Kind::IncomeStatement: {
        IncomeStatementReport report(books.data, books.settings);
        report.toonsaldo(books.reportYear);
        return report.generate();
    }
    case Kind::Journal:
        return JournalReport(books.data.journaaltabel, books.settings).generate();
    case Kind::AccountList:
        return AccountListReport(books.data, books.settings).generate();
    }
    // Reached only for an int outside the four enumerators; `nameAndTitle` then fails on
    // QVERIFY(document) instead of dereferencing null.
    return nullptr;
}

// The title in the PDF's information dictionary, as pdfinfo reads it.
QString pdfTitle(const QString& fileName)
{
    // pdfinfo is asked for UTF-8 output so that the en dash and any accented letters compare equal
    // to the QString expectation.
    const QString info = ReportTestSupport::runTool(
        QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName});
    // A line such as "Title:      Balans 2026 – …" gives "Balans 2026 – …": mid(6) drops the
    // six-character key and trimmed removes the alignment blanks.
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    // An empty string when the PDF has no Title entry, which then fails the comparison with the
    // expected title.
    return QString();
}

// `pdfCarriesTheTitle` hard-codes this same name without setting it, so its expectation only holds
// while the test books' default association equals this value.
const QString kAssociation = QStringLiteral("Sportclub De Uil");
} // namespace

// Every report is saved and titled by what it is, in Dutch, never by its form name.
class TestReportNames : public QObject
{
    Q_OBJECT
private slots:
    void nameAndTitle_data();
    void nameAndTitle();
    void pdfCarriesTheTitle_data();
    void pdfCarriesTheTitle();
};

void TestReportNames::nameAndTitle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("association");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    // The title joins the report name and the association with a spaced en dash; the file name
    // leaves the association out.
    const QString dash = QStringLiteral(" \u2013 ");
    QTest::newRow("balance sheet")
        << int(Kind::BalanceSheet) << "2026" << kAssociation << "Balans 2026.pdf"
        << QStringLiteral("Balans 2026") + dash + kAssociation;
    QTest::newRow("income statement")
        << int(Kind::IncomeStatement) << "2026" << kAssociation << "Winst en verlies 2026.pdf"
        << QStringLiteral("Winst en verlies 2026") + dash + kAssociation;
    QTest::newRow("journal") << int(Kind::Journal) << "2026" << kAssociation << "Journaal.pdf"
                             << QStringLiteral("Journaal") + dash + kAssociation;
    QTest::newRow("account list") << int(Kind::AccountList) << "2026" << kAssociation
                                  << "Rekeningenlijst.pdf"
                                  << QStringLiteral("Rekeningenlijst") + dash + kAssociation;
    // An empty year box drops the year and its space from both the name and the title, with no
    // trailing blank.
    QTest::newRow("empty year box") << int(Kind::BalanceSheet) << "" << kAssociation << "Balans.pdf"
                                    << QStringLiteral("Balans") + dash + kAssociation;
    // Only the file name turns the slash into a hyphen, since a slash cannot stand in a file name;
    // the title keeps "2025/26".
    QTest::newRow("year with a slash")
        << int(Kind::IncomeStatement) << "2025/26" << kAssociation << "Winst en verlies 2025-26.pdf"
        << QStringLiteral("Winst en verlies 2025/26") + dash + kAssociation;
    // Without an association the title ends after the report name, with no dangling dash.
    QTest::newRow("no association") << int(Kind::BalanceSheet) << "2026" << QString()
                                    << "Balans 2026.pdf" << QStringLiteral("Balans 2026");
}

void TestReportNames::nameAndTitle()
{
    QFETCH(int, kind);
    QFETCH(QString, year);
    QFETCH(QString, association);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    StatementTestBooks books;
    // Both the year and the association must be set before generate so that the filled report
    // picks them up.
    books.reportYear = year;
    books.settings.setAssociationName(association);
    const auto document = generate(books, Kind(kind));
    QVERIFY(document);
    QCOMPARE(document->fileName(QStringLiteral("pdf")), fileName);
    QCOMPARE(document->title(), title);
}

void TestReportNames::pdfCarriesTheTitle_data()
{
    // Both routes to a PDF must set the title: a generated document handed to PdfSaver, and
    // saveAsPdf, which writes without a preview document.
    QTest::addColumn<bool>("streamed");
    QTest::newRow("saved from the preview") << false;
    QTest::newRow("written straight to PDF") << true;
}

void TestReportNames::pdfCarriesTheTitle()
{
    QFETCH(bool, streamed);
    StatementTestBooks books;
    books.reportYear = QStringLiteral("2026");
    const QString file = books.dir.filePath(QStringLiteral("Balans 2026.pdf"));
    BalanceSheetReport report(books.data, books.settings);
    // toonsaldo returns a Result that tests false when filling fails, so a fill error stops the
    // test here.
    QVERIFY(report.toonsaldo(books.reportYear));
    if (streamed) {
        const Result saved = report.saveAsPdf(file);
        QVERIFY2(saved, qPrintable(saved.error));
    } else {
        const auto document = report.generate();
        QVERIFY(document);
        const Result saved = PdfSaver::save(*document, file);
        QVERIFY2(saved, qPrintable(saved.error));
    }
    QCOMPARE(pdfTitle(file), QStringLiteral("Balans 2026 \u2013 Sportclub De Uil"));
}

QTEST_MAIN(TestReportNames)
#include "test_report_names.moc"
