/*
 * Checks what each output format makes of a generated banded report: PDF text, fonts and page
 * count, CSV quoting and records, plain-text columns and page breaks, HTML escaping and images,
 * chart drawings and rich text. Most tests build an AmountReport with a given number of numbered
 * detail lines, generate its document and hand that document to a saver. saveAsPdf is the route
 * that writes the PDF without the caller holding a generated document. The PDF results are read
 * back through `pdfText` and `runTool`, which call external tools. Files go into one temporary
 * folder, except in the disk-full test, which uses its own folder so it can require that folder to
 * end up empty.
 */
#include "core/amount_format.h"
#include "report/banded_report.h"
#include "report/csv_saver.h"
#include "report/html_saver.h"
#include "report/page_painter.h"
#include "report/pdf_saver.h"
#include "report/report_chart_holder.h"
#include "report/report_data_field.h"
#include "report/report_image.h"
#include "report/report_label.h"
#include "report/report_rich_text.h"
#include "report/report_shape.h"
#include "report/text_saver.h"
#include "report_test_support.h"

#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace ReportTestSupport;

class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    // Every other test writes into m_dir, so an unusable temporary folder is reported once here
    // rather than as scattered save failures.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void pdfKeepsEuroAndDutchLettersWithEmbeddedFonts();
    void streamedPdfHoldsEveryPage();
    void pdfToUnwritablePlaceFailsWithoutFile();
    void pdfThatStopsBeingWrittenFailsWithoutFile();
    void csvQuoting_data();
    void csvQuoting();
    void csvHasOneRecordPerPrintedLine();
    void textExportKeepsColumnsAndSeparatesPages();
    void htmlEscapesTextsAndEmbedsLogoOnce();
    void chartIsDrawnAsVectors();
    void richTextLetterKeepsItsTextInPdf();

private:
    QTemporaryDir m_dir;
};

void TestReportOutput::pdfKeepsEuroAndDutchLettersWithEmbeddedFonts()
{
    // Three lines keep the PDF short; the texts found in it must include the euro sign and
    // accented letters, which only comes out right if the fonts map their glyphs back to Unicode.
    AmountReport amounts(3);
    const auto document = amounts.report.generate();
    const QString fileName = m_dir.filePath(QStringLiteral("journaal.pdf"));
    const Result saved = PdfSaver::save(*document, fileName);
    QVERIFY2(saved, qPrintable(saved.error));
    const QString text = pdfText(fileName);
    QVERIFY2(text.contains(QStringLiteral("€ 1,234.50")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("ë")));
    QVERIFY(text.contains(QStringLiteral("Café Ëlsloo")));
    QVERIFY(text.contains(QStringLiteral("regel 2")));
    // pdffonts prints two header lines and the output ends in a newline, so mid(2, size − 3) keeps
    // just the font rows, dropping the empty last element.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {fileName}).split('\n');
    // More than three elements means at least one font row beyond the two header lines and the
    // empty tail.
    QVERIFY(fonts.size() > 3);
    // Each font row must show " yes " in its flag columns; this is the check used here for
    // embedding.
    for (const QString& line : fonts.mid(2, fonts.size() - 3))
        QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
}

void TestReportOutput::streamedPdfHoldsEveryPage()
{
    // 400 lines span several pages, so a streamed save that dropped or repeated a page would
    // change the page count.
    AmountReport amounts(400);
    const QString fileName = m_dir.filePath(QStringLiteral("lang.pdf"));
    const Result saved = amounts.report.saveAsPdf(fileName);
    QVERIFY2(saved, qPrintable(saved.error));
    // The expected count comes from a separate generate of the same report, so the streamed file
    // must match what the preview would show.
    const int pages = amounts.report.generate()->pageCount();
    QVERIFY(pages > 5);
    const QString info = runTool(QStringLiteral("pdfinfo"), {fileName});
    // The \n after the number keeps, for example, 12 from matching the start of 120.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    // Lines are numbered from 0, so "regel 399" is the last one and proves the final page reached
    // the file.
    QVERIFY(pdfText(fileName).contains(QStringLiteral("regel 399")));
}

void TestReportOutput::pdfToUnwritablePlaceFailsWithoutFile()
{
    AmountReport amounts(1);
    // Two missing folder levels make the target unwritable; the save must fail with the Dutch
    // message and leave nothing at that path.
    const QString fileName = m_dir.filePath(QStringLiteral("bestaat/niet/rapport.pdf"));
    const Result saved = amounts.report.saveAsPdf(fileName);
    QVERIFY(!saved);
    QVERIFY(saved.error.contains(QStringLiteral("kan niet worden geschreven")));
    QVERIFY(!QFile::exists(fileName));
    // CsvSaver reports the same kind of failure through its bool result.
    QVERIFY(!CsvSaver::save(*amounts.report.generate(), fileName));
}

// A disk that fills up while a long PDF is written: the threads that lay out, shape and paint
// its pages all stop, the save reports it, and neither the PDF nor a half of it is left.
void TestReportOutput::pdfThatStopsBeingWrittenFailsWithoutFile()
{
    QTemporaryDir folder;
    // The test relies on this report's PDF growing well beyond the 64 KiB limit set below.
    AmountReport amounts(4000);
    // Long enough for the pages to be shaped and painted on threads of their own.
    QVERIFY(amounts.report.generate()->pageCount() > 5);
    const QString fileName = folder.filePath(QStringLiteral("lang.pdf"));
    rlimit before = {};
    // The current limits are saved so that the guard can put back both the soft and the hard
    // limit.
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it turns
    // the overflow into a failing write that the saver has to report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    Result saved;
    {
        // Only the soft limit drops to 64 KiB; the hard limit is left unchanged so the guard can
        // raise the soft limit again.
        const rlimit full = {64 * 1024, before.rlim_max};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        // The guard runs when this block ends, so the file-size cap never outlives the save and
        // cannot hinder later tests or the cleanup of the temporary folder.
        const auto restore = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, oldHandler);
        });
        saved = amounts.report.saveAsPdf(fileName);
    }
    QVERIFY(!saved);
    QVERIFY2(saved.error.contains(QStringLiteral("kan niet worden geschreven")),
             qPrintable(saved.error));
    // Hidden files are listed too, so a leftover temporary or partial file would show up; the
    // folder must be empty.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportOutput::csvQuoting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Contributie"
                           << "Contributie";
    // A comma inside an amount forces quotes, so the field stays one column.
    QTest::newRow("comma") << "1,234.50"
                           << "\"1,234.50\"";
    // Embedded quotes are doubled, and the whole field is wrapped in quotes.
    QTest::newRow("quote") << "zaal \"De Kroon\""
                           << "\"zaal \"\"De Kroon\"\"\"";
    // A line break inside a field is kept as it is but forces quotes.
    QTest::newRow("line break") << "twee\nregels"
                                << "\"twee\nregels\"";
    // A blank at the edge of the field also triggers quoting.
    QTest::newRow("edge blank") << "Rekeningoverzicht van "
                                << "\"Rekeningoverzicht van \"";
    // An empty field stays empty rather than becoming a pair of quotes.
    QTest::newRow("empty") << ""
                           << "";
}

void TestReportOutput::csvQuoting()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(CsvSaver::quoted(field), expected);
}

void TestReportOutput::csvHasOneRecordPerPrintedLine()
{
    AmountReport amounts(2);
    const auto document = amounts.report.generate();
    // Each printed line becomes one CRLF-ended record: the heading, each detail line with its text
    // and amount as two fields, the quoted total, and the footer.
    QCOMPARE(
        CsvSaver::toCsv(*document),
        QStringLiteral("Overzicht van Café Ëlsloo in België\r\nregel 0,0.00\r\nregel 1,1.50\r\n"
                       "\"€ 1,234.50\"\r\nvoet\r\n"));
    const QString fileName = m_dir.filePath(QStringLiteral("export.csv"));
    QVERIFY(CsvSaver::save(*document, fileName));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are checked, not the decoded text, so the file must begin with a UTF-8
    // byte-order mark followed by the heading in UTF-8.
    QVERIFY(file.readAll().startsWith("\xEF\xBB\xBFOverzicht van Caf\xC3\xA9"));
}

void TestReportOutput::textExportKeepsColumnsAndSeparatesPages()
{
    AmountReport amounts(100);
    const auto document = amounts.report.generate();
    const QString text = TextSaver::toText(*document);
    // Form feeds separate pages rather than end them, so n pages give n − 1.
    QCOMPARE(text.count(QLatin1Char('\f')), document->pageCount() - 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Index 0 holds the heading, so index 1 is the first detail line.
    const QString line = lines.at(1);
    QVERIFY2(line.startsWith(QStringLiteral("regel 0")), qPrintable(line));
    // The right-aligned amount ends where its printed box ends: 140 mm at 2 mm a column.
    QCOMPARE(line.size(), 70);
    // The amount is padded on its left, so the line ends exactly with it.
    QVERIFY(line.endsWith(QStringLiteral(" 0.00")));
}

void TestReportOutput::htmlEscapesTextsAndEmbedsLogoOnce()
{
    AmountReport amounts(100);
    // A page-header label made of characters that HTML treats as markup, together with an image in
    // the same header, so both recur on every page.
    amounts.report.band(BandKind::PageHeader)
        ->add<ReportLabel>(QStringLiteral("<Vereniging & Co>"))
        ->setGeometry(QRectF(130, 0, 50, 6));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    auto* image = amounts.report.band(BandKind::PageHeader)->add<ReportImage>();
    image->setImage(logo);
    image->setGeometry(QRectF(0, 0, 20, 8));
    image->setStretch(true);
    const auto document = amounts.report.generate();
    // More than one page is needed for the once-only logo check to mean anything.
    QVERIFY(document->pageCount() > 1);
    const QString html = HtmlSaver::toHtml(*document);
    QVERIFY(html.contains(QStringLiteral("&lt;Vereniging &amp; Co&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<Vereniging")));
    QVERIFY(html.contains(QStringLiteral("€ 1,234.50")));
    // Every page shows the header image, yet its PNG data URI occurs only once in the whole HTML.
    QCOMPARE(html.count(QStringLiteral("data:image/png")), 1);
    // Each page gets exactly one element with the class "page".
    QCOMPARE(html.count(QStringLiteral("class=\"page\"")), document->pageCount());
}

void TestReportOutput::chartIsDrawnAsVectors()
{
    BandedReport report;
    auto* chart = report.addBand(BandKind::Detail, 100)->add<ReportChartHolder>();
    chart->setGeometry(QRectF(0, 0, 180, 90));
    QRectF drawnFrame;
    // The drawing callback receives the frame it is to fill; the test records that frame, paints a
    // bar over its lower-left quarter and centres a caption at the top.
    chart->setDrawing([&](QPainter& painter, const QRectF& frame) {
        drawnFrame = frame;
        painter.fillRect(QRectF(frame.left(), frame.top() + frame.height() / 2, frame.width() / 4,
                                frame.height() / 2),
                         QColor(0, 210, 0));
        painter.drawText(frame, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("INKOMSTEN"));
    });
    const auto document = report.generate();
    const auto pictures = document->page(0).itemsOfKind(PageItemKind::Picture);
    QCOMPARE(pictures.size(), 1);
    // The item rect is in page millimetres: the 180×90 geometry, shifted by 10 mm on both axes.
    QCOMPARE(pictures.first()->rect, QRectF(10, 10, 180, 90));
    // Only the frame's shape is checked, 180 / 90 = 2, so the test holds whatever units the frame
    // passed to the drawing uses.
    QVERIFY(qFuzzyCompare(drawnFrame.width() / drawnFrame.height(), 2.0));

    // The chart scales with the page: its bar covers the same share of the page at any size.
    for (const double pixelsPerMm : {2.0, 8.0}) {
        const QSizeF paper = document->pageSettings().paperSizeMm() * pixelsPerMm;
        QImage page(paper.toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PagePainter::paint(painter, *document, document->page(0), pixelsPerMm);
        painter.end();
        // The chart spans x 10–190 and y 10–100 mm, so the bar covers x 10–55 and y 55–100. The
        // point (20, 90) lies inside the bar and (80, 90) lies to its right, at both scales.
        const QPoint insideBar = (QPointF(20, 90) * pixelsPerMm).toPoint();
        const QPoint rightOfBar = (QPointF(80, 90) * pixelsPerMm).toPoint();
        QCOMPARE(page.pixelColor(insideBar), QColor(0, 210, 0));
        QCOMPARE(page.pixelColor(rightOfBar), QColor(Qt::white));
    }
    const QString fileName = m_dir.filePath(QStringLiteral("grafiek.pdf"));
    QVERIFY(PdfSaver::save(*document, fileName));
    // The caption must still be extractable text in the PDF, which a chart saved as a bitmap would
    // not give.
    QVERIFY(pdfText(fileName).contains(QStringLiteral("INKOMSTEN")));
}

void TestReportOutput::richTextLetterKeepsItsTextInPdf()
{
    BandedReport report;
    auto* letter = report.addBand(BandKind::Detail, 220)->add<ReportRichText>();
    letter->setGeometry(QRectF(0, 0, 190, 220));
    // The letter holds bold text and a euro amount; both paragraphs have to come through as
    // searchable text.
    letter->document()->setHtml(
        QStringLiteral("<p><b>Geachte heer Jansen,</b></p><p>De contributie van € 25,00 is "
                       "ontvangen. Met vriendelijke groet, de penningmeester.</p>"));
    const QString fileName = m_dir.filePath(QStringLiteral("brief.pdf"));
    QVERIFY(PdfSaver::save(*report.generate(), fileName));
    // simplified collapses the line breaks and runs of spaces added by layout, so phrases that
    // wrap across lines still match.
    const QString text = pdfText(fileName).simplified();
    QVERIFY2(text.contains(QStringLiteral("Geachte heer Jansen,")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("van € 25,00 is ontvangen.")));
}

QTEST_MAIN(TestReportOutput)
#include "test_report_output.moc"
