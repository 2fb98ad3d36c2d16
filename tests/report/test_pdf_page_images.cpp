#include "report/definitions/journal_report.h"
#include "report/definitions/member_sheet_report.h"
#include "statement_test_books.h"

#include <QDir>
#include <QImage>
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
constexpr int kDpi = 60;
constexpr int kGreyTolerance = 40;
constexpr int kChangedPixels = 20;

QString referenceFolder()
{
    return QStringLiteral(FONDIREX_SOURCE_DIR "/tests/report/page_images");
}

void postLines(StatementTestBooks& books)
{
    for (int i = 1; i <= 75; ++i) {
        const QString description =
            i % 4 == 0 ? QStringLiteral("Zaalhuur café De Ëik, met een omschrijving die te lang "
                                        "is voor de kolom %1")
                             .arg(i)
            : i % 4 == 1 ? QStringLiteral("Contributie €%1 lid Ünal").arg(i)
                         : QStringLiteral("Koffie en thee %1").arg(i);
        QVERIFY(books.ledger.PostJournalEntry(i % 2 ? 701 : 440, 101, description,
                                              QDate(2024, 1, 1).addDays(i), 10.0 + i * 12.75));
    }
}

void addMembers(StatementTestBooks& books)
{
    Table& members = books.data.ledentabel;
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
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                   QStringLiteral("-png"), pdf, prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QFileInfo info(prefix);
    QStringList images;
    for (const QString& name :
         QDir(info.path())
             .entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        images << info.dir().filePath(name);
    return images;
}

struct Difference
{
    int changed = 0;
    int largest = 0;
};

Difference compare(const QImage& made, const QImage& reference)
{
    Difference difference;
    for (int y = 0; y < made.height(); ++y) {
        const uchar* a = made.constScanLine(y);
        const uchar* b = reference.constScanLine(y);
        for (int x = 0; x < made.width(); ++x) {
            const int delta = qAbs(int(a[x]) - int(b[x]));
            difference.largest = qMax(difference.largest, delta);
            difference.changed += delta > kGreyTolerance;
        }
    }
    return difference;
}
} // namespace

class TestPdfPageImages : public QObject
{
    Q_OBJECT
private slots:
    void pagesLookAsBefore_data();
    void pagesLookAsBefore();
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
    report->setPrintTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    QTemporaryDir out;
    const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
    QVERIFY(report->saveAsPdf(pdf));
    const QStringList made = pageImages(pdf, out.filePath(name));
    QVERIFY2(made.size() >= 2, "pdftoppm gaf geen pagina's");

    const QDir references(referenceFolder());
    if (qEnvironmentVariableIsSet("FONDIREX_WRITE_PAGE_IMAGES")) {
        for (const QString& old : references.entryList({name + QStringLiteral("-*.png")}))
            QVERIFY(QFile::remove(references.filePath(old)));
        for (const QString& image : made)
            QVERIFY(QFile::copy(image, references.filePath(QFileInfo(image).fileName())));
        QSKIP("referentiebeelden geschreven");
    }
    const QStringList expected =
        references.entryList({name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(made.size(), expected.size());
    for (int page = 0; page < made.size(); ++page) {
        const QImage image = QImage(made.at(page)).convertToFormat(QImage::Format_Grayscale8);
        const QImage reference = QImage(references.filePath(expected.at(page)))
                                     .convertToFormat(QImage::Format_Grayscale8);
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

QTEST_MAIN(TestPdfPageImages)
#include "test_pdf_page_images.moc"
