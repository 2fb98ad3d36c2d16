/*
 * Saves one small amount report in five ways and checks that every file ends up with exactly the
 * permission bits 0600. The first way is a PDF streamed straight from the report. The other four
 * generate the document first and hand it to the PDF, CSV, text or HTML saver. The umask is
 * cleared around the save and restored before any check can abort the test.
 */
#include "report/banded_report.h"
#include "report/csv_saver.h"
#include "report/html_saver.h"
#include "report/pdf_saver.h"
#include "report/text_saver.h"
#include "report_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ReportTestSupport;

// Exports carry members' names and the books: whatever the umask, the files they are saved
// to are for their owner only.
class TestExportRights : public QObject
{
    Q_OBJECT
private slots:
    void exportsAreForTheOwnerOnly_data();
    void exportsAreForTheOwnerOnly();
};

void TestExportRights::exportsAreForTheOwnerOnly_data()
{
    QTest::addColumn<QString>("format");
    for (const char* format : {"pdf", "streamed pdf", "csv", "txt", "html"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void TestExportRights::exportsAreForTheOwnerOnly()
{
    QFETCH(QString, format);
    QTemporaryDir dir;
    // The extension is the last space-separated word of the format, so "streamed pdf" also gives
    // ledenlijst.pdf.
    const QString fileName =
        dir.filePath(QStringLiteral("ledenlijst.") + format.split(QLatin1Char(' ')).last());
    AmountReport amounts(3);
    // With the umask at zero, nothing masks the mode a saver asks for. A 0600 result therefore
    // shows that the saver restricted the file itself.
    const mode_t saved = ::umask(0);
    Result written;
    if (format == QLatin1String("streamed pdf")) {
        written = amounts.report.saveAsPdf(fileName);
    } else {
        const auto document = amounts.report.generate();
        if (format == QLatin1String("pdf"))
            written = PdfSaver::save(*document, fileName);
        else if (format == QLatin1String("csv"))
            written = CsvSaver::save(*document, fileName);
        else if (format == QLatin1String("txt"))
            written = TextSaver::save(*document, fileName);
        else
            written = HtmlSaver::save(*document, fileName);
    }
    ::umask(saved);
    QVERIFY2(written, qPrintable(written.error));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &info), 0);
    // Only the nine permission bits are compared; the file-type bits of st_mode are masked off.
    QCOMPARE(int(info.st_mode & 0777), 0600);
}

QTEST_MAIN(TestExportRights)
#include "test_export_rights.moc"
