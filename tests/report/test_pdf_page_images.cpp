/*
 * Guards how printed PDFs look by turning them into greyscale page images with the external
 * pdftoppm tool and comparing these pixel by pixel. One test renders a sample journal and member
 * sheet and checks them against reference PNGs kept in the source tree, or rewrites those PNGs
 * when asked. The other builds synthetic pages with addPage, hands them one by one to a
 * PdfPageStream, and also paints the same pages straight onto a QPdfWriter with PagePainter; both
 * results must then look alike. pageImages, compare and compareImages do the rasterising and the
 * per-pixel count of changes for both tests, so pdftoppm must be on the path.
 */
#include "report/definitions/journal_report.h"
#include "report/definitions/member_sheet_report.h"
#include "report/page_painter.h"
#include "report/pdf_page_stream.h"
#include "report/report_document.h"
#include "report/vector_recording.h"
#include "statement_test_books.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// The PDF of a sample journal and member sheet, turned into page images by pdftoppm, against
// reference images made before the printing was made faster: the page model and the look of
// the PDF must not change. Anti-aliasing may differ a little where a glyph lands a fraction of
// a pixel elsewhere, so a pixel counts as changed only when a grey value moves by more than
// kGreyTolerance, and at most kChangedPixels pixels of a page may change.
// FONDIREX_WRITE_PAGE_IMAGES=1 writes the reference images instead of comparing.
namespace {
// Made and reference images are both rasterised at this resolution, so changing it means the
// references must be written again.
constexpr int kDpi = 60;
// Grey values run from 0 to 255 in Grayscale8, so a pixel counts as changed only when it moves by
// more than 40 of those 255 steps.
constexpr int kGreyTolerance = 40;
// The limit is per page, not per document.
constexpr int kChangedPixels = 20;

QString referenceFolder()
{
    // The references live in the source tree, not the build directory, so writing mode replaces
    // the files there.
    return QStringLiteral(FONDIREX_SOURCE_DIR "/tests/report/page_images");
}

void postLines(StatementTestBooks& books)
{
    for (int i = 1; i <= 75; ++i) {
        // Every fourth line is too long for its column, the lines after those carry a euro sign
        // and an umlaut, and the rest are plain.
        const QString description =
            i % 4 == 0 ? QStringLiteral("Zaalhuur café De Ëik, met een omschrijving die te lang "
                                        "is voor de kolom %1")
                             .arg(i)
            : i % 4 == 1 ? QStringLiteral("Contributie €%1 lid Ünal").arg(i)
                         : QStringLiteral("Koffie en thee %1").arg(i);
        // Odd lines come from 701 and even lines from 440, amounts run from 10 + 1 × 12.75 = 22.75
        // up to 966.25, and dates run from 2 January to 16 March 2024.
        QVERIFY(books.ledger.PostJournalEntry(i % 2 ? 701 : 440, 101, description,
                                              QDate(2024, 1, 1).addDays(i), 10.0 + i * 12.75));
    }
}

void addMembers(StatementTestBooks& books)
{
    Table& members = books.data.ledentabel;
    // Twelve members with long names and non-ASCII letters in every field, including the ten KM
    // fields, to test wrapping and glyphs on the member sheet.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(members.append());
        const QString name = QStringLiteral("Jansen-Ötztaler van der Berghe %1").arg(i);
        QVERIFY(members.setValue(QStringLiteral("Naam"), name));
        QVERIFY(members.setValue(QStringLiteral("Voornaam"), QStringLiteral("Zoë")));
        QVERIFY(
            members.setValue(QStringLiteral("Straat"), QStringLiteral("Dorpsstraat %1").arg(i)));
        QVERIFY(members.setValue(QStringLiteral("Pcode"), QStringLiteral("1234 AB")));
        QVERIFY(members.setValue(QStringLiteral("Plaats"), QStringLiteral("Zoeterwoude-Rijndijk")));
        QVERIFY(members.setValue(QStringLiteral("Email"),
                                 QStringLiteral("lid%1@een-lange-domeinnaam.example.nl").arg(i)));
        QVERIFY(members.setValue(QStringLiteral("Telefoon1"), QStringLiteral("071-5123456")));
        QVERIFY(members.setValue(QStringLiteral("Telefoon2"), QStringLiteral("06-12345678")));
        for (int km = 1; km <= 10; ++km)
            QVERIFY(members.setValue(QStringLiteral("KM%1").arg(km),
                                     QStringLiteral("kenmerk %1 ½ € ß").arg(km)));
        QVERIFY(members.post());
    }
}

// The page images pdftoppm makes of `pdf`, in page order.
QStringList pageImages(const QString& pdf, const QString& prefix)
{
    QProcess process;
    // pdftoppm writes one PNG per page, named after the prefix with a dash and the page number.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                   QStringLiteral("-png"), pdf, prefix});
    // On a timeout after 60 seconds, a failed start or a non-zero exit the list is empty, and the
    // callers' size checks turn that into a failure.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QFileInfo info(prefix);
    QStringList images;
    // The prefix filter keeps apart the images of the two PDFs that share a temporary folder, and
    // sorting by name follows the page numbers in the file names.
    for (const QString& name :
         QDir(info.path())
             .entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        images << info.dir().filePath(name);
    return images;
}

struct Difference
{
    // changed decides pass or fail; largest only appears in the failure message.
    int changed = 0;
    int largest = 0;
};

Difference compare(const QImage& made, const QImage& reference)
{
    Difference difference;
    // Reads one byte per pixel over the made image's size, so both images must be Grayscale8 and
    // the same size, which compareImages ensures first.
    for (int y = 0; y < made.height(); ++y) {
        const uchar* a = made.constScanLine(y);
        const uchar* b = reference.constScanLine(y);
        for (int x = 0; x < made.width(); ++x) {
            const int delta = qAbs(int(a[x]) - int(b[x]));
            difference.largest = qMax(difference.largest, delta);
            // The comparison gives 0 or 1, so only pixels beyond the tolerance are counted.
            difference.changed += delta > kGreyTolerance;
        }
    }
    return difference;
}
// The page images of two PDFs must agree within the tolerance, page for page.
void compareImages(const QStringList& made, const QStringList& expected)
{
    // Different page counts fail at once; the QCOMPARE returns from this helper before any pixel
    // is read.
    QCOMPARE(made.size(), expected.size());
    for (int page = 0; page < made.size(); ++page) {
        // Both are converted so that each pixel is exactly one byte, whatever format the PNG was
        // saved in.
        const QImage image = QImage(made.at(page)).convertToFormat(QImage::Format_Grayscale8);
        const QImage reference =
            QImage(expected.at(page)).convertToFormat(QImage::Format_Grayscale8);
        // A null reference means the file was missing or unreadable.
        QVERIFY(!reference.isNull());
        QCOMPARE(image.size(), reference.size());
        const Difference difference = compare(image, reference);
        QVERIFY2(difference.changed <= kChangedPixels,
                 qPrintable(QStringLiteral("pagina %1: %2 pixels anders, grootste verschil %3")
                                .arg(page + 1)
                                .arg(difference.changed)
                                .arg(difference.largest)));
    }
}

ItemStyle styleOf(Qt::Alignment alignment, bool bold = false)
{
    ItemStyle style;
    style.font = ItemStyle::defaultFont(11, bold);
    // Vertical centring is added to every alignment, so only the horizontal part differs between
    // styles.
    style.alignment = alignment | Qt::AlignVCenter;
    return style;
}

// A page of `text` in every way a text is painted, with styles, an image and a picture that
// first appear on later pages, as a streamed report adds them while it goes.
void addPage(ReportDocument& document, const QString& text, int number)
{
    ReportPage page(number);
    QList<ItemStyle> styles{styleOf(Qt::AlignLeft), styleOf(Qt::AlignRight, true),
                            styleOf(Qt::AlignHCenter)};
    // Page 1 has three styles, and from page 2 on three more appear, so the stream has to handle
    // styles added after earlier pages were taken.
    if (number >= 2) {
        ItemStyle underlined = styleOf(Qt::AlignLeft);
        underlined.font.setUnderline(true);
        underlined.color = Qt::darkBlue;
        ItemStyle boxed = styleOf(Qt::AlignRight);
        boxed.background = QColor(220, 220, 255);
        boxed.frame = true;
        ItemStyle wrapped = styleOf(Qt::AlignLeft);
        wrapped.wordWrap = true;
        styles << underlined << boxed << wrapped;
    }
    // Rows are 9 apart and items 7 high; the three columns start at x 15, 77 and 139, each 60
    // wide.
    double y = 20;
    for (const ItemStyle& style : styles) {
        // Side by side, as the fields of a list's row, then one under the other.
        for (int column = 0; column < 3; ++column)
            page.addItem(PageItem{PageItemKind::Text, document.addStyle(style), -1,
                                  QRectF(15 + column * 62, y, 60, 7), text});
        y += 9;
    }
    // The raster image and the vector picture first appear on page 3.
    if (number >= 3) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        page.addItem(PageItem{PageItemKind::Image, 0, document.addImage(image),
                              QRectF(15, y, 40, 20), QString()});
        const QPicture picture =
            VectorRecording::record(QSizeF(60, 20), [&](QPainter& painter, const QRectF& frame) {
                painter.setFont(ItemStyle::defaultFont(10));
                painter.drawText(frame, Qt::AlignCenter, text);
                painter.drawRect(frame.adjusted(1, 1, -1, -1));
            });
        page.addItem(PageItem{PageItemKind::Picture, 0,
                              document.addPicture(picture, VectorRecording::frameFor({60, 20})),
                              QRectF(70, y, 60, 20), QString()});
    }
    // The page is moved into the document, and the caller reads it back through document.page to
    // stream it.
    document.addPage(std::move(page));
}
} // namespace

class TestPdfPageImages : public QObject
{
    Q_OBJECT
private slots:
    void pagesLookAsBefore_data();
    void pagesLookAsBefore();
    void streamedPagesLookAsPaintedDirectly_data();
    void streamedPagesLookAsPaintedDirectly();
};

void TestPdfPageImages::pagesLookAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("journal") << QStringLiteral("journaal");
    QTest::newRow("member sheet") << QStringLiteral("leden");
}

void TestPdfPageImages::pagesLookAsBefore()
{
    QFETCH(QString, name);
    StatementTestBooks books;
    std::unique_ptr<BandedReport> report;
    if (name == QLatin1String("journaal")) {
        postLines(books);
        report = std::make_unique<JournalReport>(books.data.journaaltabel, books.settings);
    } else {
        addMembers(books);
        report = std::make_unique<MemberSheetReport>(books.data.ledentabel, books.settings);
    }
    // A fixed print time keeps the timestamp on the page equal to the one in the reference images.
    report->setPrintTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    QTemporaryDir out;
    const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
    QVERIFY(report->saveAsPdf(pdf));
    const QStringList made = pageImages(pdf, out.filePath(name));
    // Both reports are expected to fill at least two pages, so the layout across pages is compared
    // too.
    QVERIFY2(made.size() >= 2, "pdftoppm gaf geen pagina's");

    const QDir references(referenceFolder());
    if (qEnvironmentVariableIsSet("FONDIREX_WRITE_PAGE_IMAGES")) {
        // Old images of this report are removed first, so one that now has fewer pages leaves no
        // stale reference behind.
        for (const QString& old : references.entryList({name + QStringLiteral("-*.png")}))
            QVERIFY(QFile::remove(references.filePath(old)));
        for (const QString& image : made)
            QVERIFY(QFile::copy(image, references.filePath(QFileInfo(image).fileName())));
        // Writing mode ends as skipped rather than passed, since nothing was compared.
        QSKIP("referentiebeelden geschreven");
    }
    QStringList expected;
    for (const QString& image :
         references.entryList({name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        expected << references.filePath(image);
    compareImages(made, expected);
}

void TestPdfPageImages::streamedPagesLookAsPaintedDirectly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");
    // Each row stresses text shaping in its own way: blanks at either end, ligatures,
    // right-to-left script, a fallback face, overflow and a line break. Four pages bring in the
    // styles, images and pictures that start on pages 2 and 3.
    QTest::newRow("amount") << QStringLiteral("1.234,56") << 4;
    QTest::newRow("Dutch letters and euro") << QStringLiteral("Café Ëlsloo € 12,50 ½") << 4;
    QTest::newRow("trailing blanks") << QStringLiteral("Zaalhuur   ") << 4;
    QTest::newRow("leading blank") << QStringLiteral(" Koffie") << 4;
    QTest::newRow("ligature letters") << QStringLiteral("Koffie fijn afflux") << 4;
    QTest::newRow("right to left") << QStringLiteral("שלום 12") << 4;
    QTest::newRow("another face for some") << QStringLiteral("Contributie 会费 2026") << 4;
    QTest::newRow("wider than its field")
        << QStringLiteral("Zaalhuur café De Ëik, met een omschrijving die te lang is") << 4;
    QTest::newRow("two lines") << QStringLiteral("Eerste regel\ntweede regel") << 4;
    // One page is painted on the caller's thread, without starting one.
    QTest::newRow("one page") << QStringLiteral("Café Ëlsloo € 12,50 ½") << 1;
}

// Pages streamed to a PDF (laid out here, painted on the writer's own thread from shaped
// glyphs) look as the same pages painted directly onto a PDF.
void TestPdfPageImages::streamedPagesLookAsPaintedDirectly()
{
    QFETCH(QString, text);
    QFETCH(int, pages);
    QTemporaryDir out;
    ReportDocument document;
    const QString streamed = out.filePath(QStringLiteral("gestroomd.pdf"));
    PdfPageStream stream(streamed);
    // Each page is laid out and handed to the stream right away, as a streamed report does; the
    // document goes along because it holds the styles, images and pictures that the items point
    // to.
    for (int number = 1; number <= pages; ++number) {
        addPage(document, text, number);
        stream.takePage(document, document.page(number - 1));
    }
    // The PDF is only rasterised after finish has returned true.
    QVERIFY(stream.finish());

    const QString direct = out.filePath(QStringLiteral("direct.pdf"));
    {
        QPdfWriter writer(direct);
        // Uses the same page layout as the streamed PDF, which the size check in compareImages
        // relies on.
        writer.setPageLayout(document.pageSettings().pageLayout());
        QPainter painter(&writer);
        for (int page = 0; page < document.pageCount(); ++page) {
            // Every page except the first starts with newPage, so no blank page comes first.
            if (page > 0)
                QVERIFY(writer.newPage());
            PagePainter::paint(painter, document, document.page(page));
        }
    }
    const QStringList made = pageImages(streamed, out.filePath(QStringLiteral("gestroomd")));
    // The streamed PDF must hold exactly as many pages as were taken, which includes the one-page
    // case.
    QCOMPARE(made.size(), pages);
    compareImages(made, pageImages(direct, out.filePath(QStringLiteral("direct"))));
}

QTEST_MAIN(TestPdfPageImages)
#include "test_pdf_page_images.moc"
