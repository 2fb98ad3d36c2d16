#include "gui/overviews/report_printing.h"
#include "report/report_test_support.h"

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestSupport;

// Printing the page model on a QPrinter, as the print preview does; the printer writes a
// PDF here so that the printed pages can be read back.
class TestReportPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void printerPaintsOnlyRequestedPages();

private:
    QTemporaryDir m_dir;
};

void TestReportPrinting::printerPaintsOnlyRequestedPages()
{
    AmountReport amounts(150);
    const auto document = amounts.report.generate();
    QVERIFY(document->pageCount() >= 3);
    const QString fileName = m_dir.filePath(QStringLiteral("afdruk.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    ReportPrinting::setUpPrinter(printer, document->pageSettings());
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    QVERIFY(ReportPrinting::print(printer, *document));
    const QString text = pdfText(fileName);
    const QString firstOfPage2 = document->page(1).textsInReadingOrder().at(1);
    QVERIFY2(text.contains(firstOfPage2), qPrintable(firstOfPage2));
    QVERIFY(!text.contains(QStringLiteral("regel 0 ")));
    QVERIFY(!text.contains(QStringLiteral("€ 1,234.50")));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {fileName})
                .contains(QRegularExpression("Pages:\\s+1\\n")));
    // Items are placed from the paper's edge: the header starts 10 mm in.
    QCOMPARE(printer.pageLayout().fullRectPoints().size(), QPageSize(QPageSize::A4).sizePoints());
}

QTEST_MAIN(TestReportPrinting)
#include "test_report_printing.moc"
