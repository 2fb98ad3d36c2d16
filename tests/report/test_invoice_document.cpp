// The invoice page: what it says, its QR code read back from the rendered PDF, a credit note
// without one, and lines that run onto a second page.
#include "../support/invoice_books.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/epc_qr_payload.h"
#include "report/definitions/invoice_document.h"
#include "report/report_document.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sender's details shared by every test. beneficiaryName differs from associationName and is
// the name the QR payload is expected to carry.
InvoiceSettings association()
{
    InvoiceSettings s;
    s.associationName = QStringLiteral("Harmonie Excelsior");
    s.address = QStringLiteral("Postbus 12\n1234 AB  Ergens");
    s.email = QStringLiteral("penningmeester@excelsior.example");
    s.iban = InvoiceBooks::Iban;
    s.beneficiaryName = QStringLiteral("Muziekvereniging Harmonie Excelsior");
    return s;
}

// Builds an invoice with the given number of lines worth 1000, 1001, 1002 … cents. It then gives
// it a number, a creditor reference, a due date and the status Open, so it is booked rather than a
// draft. Two lines, for example, total 1000 + 1001 = 2001 cents.
Invoice bookedInvoice(int lines)
{
    QList<qint64> cents;
    for (int i = 0; i < lines; ++i)
        cents << 1000 + i;
    Invoice invoice = InvoiceBooks::draft(QDate(2026, 3, 2), cents);
    invoice.number = QStringLiteral("2026-0042");
    invoice.reference = CreditorReference::make(QStringLiteral("20260042"));
    invoice.dueDate = QDate(2026, 3, 16);
    invoice.status = InvoiceStatus::Open;
    invoice.debtor.memberNumber = 17;
    return invoice;
}

// Joins every page's texts in reading order, so a check passes whichever page a text lands on.
QStringList texts(const ReportDocument& document)
{
    QStringList all;
    for (const ReportPage& page : document.pages())
        all += page.textsInReadingOrder();
    return all;
}

// Counts the Picture items on one page. The tests count the QR code this way, while a logo is
// counted separately as an Image item.
int pictures(const ReportPage& page)
{
    return int(page.itemsOfKind(PageItemKind::Picture).size());
}

} // namespace

class TestInvoiceDocument : public QObject
{
    Q_OBJECT
private slots:
    void invoiceSaysWhatToPay();
    void qrCodeOnThePageReadsBack();
    void creditNoteAsksNoPayment();
    void manyLinesRunOntoASecondPage();
    void draftIsNotPrintedAsInvoice();
};

void TestInvoiceDocument::invoiceSaysWhatToPay()
{
    ReportDocument document;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // layout refuses some invoices and reports this by returning false. Here a booked invoice with
    // two lines must lay out on a single page.
    QVERIFY(InvoiceDocument::layout(bookedInvoice(2), association(), logo, &document));
    QCOMPARE(document.pageCount(), 1);
    const QStringList all = texts(document);
    // The expected amount is 2001 cents, the two lines of 1000 and 1001, formatted as the page
    // formats currency.
    for (const QString& expected :
         {QStringLiteral("Factuur"), QStringLiteral("2026-0042"), QStringLiteral("Sponsor B.V."),
          QStringLiteral("Industrieweg 4"), QStringLiteral("5678 CD  Elders"),
          QStringLiteral("Harmonie Excelsior"), QStringLiteral("Postbus 12"),
          QStringLiteral("16-03-2026"), QStringLiteral("17"), Money::fromCents(2001).currency(),
          CreditorReference::printed(CreditorReference::make(QStringLiteral("20260042"))),
          QStringLiteral("IBAN: NL91 ABNA 0417 1643 00")})
        QVERIFY2(all.contains(expected), qPrintable(expected));
    // Exactly one picture (the QR code) and one image (the dark blue logo) on the page.
    QCOMPARE(pictures(document.page(0)), 1);
    QCOMPARE(document.page(0).itemsOfKind(PageItemKind::Image).size(), 1);
    // The file name depends on kind and number only, so the one-line invoice gets the same name as
    // the two-line one.
    QCOMPARE(InvoiceDocument::fileName(bookedInvoice(1)), "Factuur 2026-0042.pdf");
}

void TestInvoiceDocument::qrCodeOnThePageReadsBack()
{
    // The round trip uses two outside tools: pdftoppm rasterises the PDF and zbarimg decodes the
    // QR code from the picture. If either tool is missing, the test is skipped rather than failed.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        QSKIP("pdftoppm (poppler-utils) of zbarimg (zbar-tools) ontbreekt");
    QTemporaryDir dir;
    const Invoice invoice = bookedInvoice(3);
    const QString pdf = dir.filePath(InvoiceDocument::fileName(invoice));
    // An empty QImage serves as the logo; writing the PDF must still succeed without one.
    QVERIFY(InvoiceDocument::writePdf(invoice, association(), QImage(), pdf));
    QProcess render;
    // -singlefile writes only the first page, at 150 dpi, to blad.png without a page-number
    // suffix, which is the name zbarimg reads below.
    render.start(pdftoppm,
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("blad"))});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    // Setting this environment variable to a path keeps a copy of the rendered page, since the
    // temporary directory is removed when the test ends.
    if (const QString keep = qEnvironmentVariable("FONDIREX_KEEP_INVOICE_PNG"); !keep.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("blad.png")), keep);
    QProcess read;
    // --raw prints only the decoded data, -q leaves out the summary, and -Sbinary passes the
    // payload bytes through unconverted. The newline zbarimg adds after the data is chopped before
    // parsing.
    read.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                         dir.filePath(QStringLiteral("blad.png"))});
    QVERIFY(read.waitForFinished(30000));
    QByteArray decoded = read.readAllStandardOutput();
    if (decoded.endsWith('\n'))
        decoded.chop(1);
    EpcQrPayload payload;
    QVERIFY2(EpcQrPayload::parse(decoded, &payload), decoded.constData());
    QCOMPARE(payload.iban, InvoiceBooks::Iban);
    QCOMPARE(payload.name, association().beneficiaryName);
    // The amount in the code must equal the invoice's own total. The three lines were built as
    // 1000, 1001 and 1002 cents.
    QCOMPARE(payload.amount, invoice.total());
    QCOMPARE(payload.reference, invoice.reference);
}

void TestInvoiceDocument::creditNoteAsksNoPayment()
{
    Invoice note = bookedInvoice(2);
    // A credit note has no payment reference, names the invoice it credits and negates every line
    // amount.
    note.kind = InvoiceKind::CreditNote;
    note.number = QStringLiteral("2026-0043");
    note.reference.clear();
    note.creditOfNumber = QStringLiteral("2026-0042");
    for (InvoiceLine& line : note.lines)
        line.amount = -line.amount;
    ReportDocument document;
    QVERIFY(InvoiceDocument::layout(note, association(), QImage(), &document));
    const QStringList all = texts(document);
    // The credited invoice's number must appear on the note.
    QVERIFY(all.contains(QStringLiteral("Creditnota")));
    QVERIFY(all.contains(QStringLiteral("2026-0042")));
    // No QR code and no payment request, since a credit note asks for nothing.
    QCOMPARE(pictures(document.page(0)), 0);
    QVERIFY(!all.join(u' ').contains(QStringLiteral("Wij verzoeken")));
    QCOMPARE(InvoiceDocument::fileName(note), "Creditnota 2026-0043.pdf");
}

void TestInvoiceDocument::manyLinesRunOntoASecondPage()
{
    ReportDocument document;
    const Invoice invoice = bookedInvoice(30);
    QVERIFY(InvoiceDocument::layout(invoice, association(), QImage(), &document));
    // Thirty lines overflow the first page. The QR code and the total then move to the second,
    // last page, and the first page has no picture.
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(pictures(document.page(0)), 0);
    QCOMPARE(pictures(document.page(1)), 1);
    const QStringList all = texts(document);
    // Thirty matches show that no line was lost or repeated at the page break.
    QCOMPARE(all.filter(QStringLiteral("Advertentie")).size(), 30);
    QVERIFY(document.page(1).findText(invoice.total().currency()));
}

void TestInvoiceDocument::draftIsNotPrintedAsInvoice()
{
    Invoice draft = bookedInvoice(1);
    draft.number.clear();
    draft.reference.clear();
    ReportDocument document;
    // Without a number and a reference the invoice is still a draft, so layout must refuse it.
    QVERIFY(!InvoiceDocument::layout(draft, association(), QImage(), &document));
}

QTEST_MAIN(TestInvoiceDocument)
#include "test_invoice_document.moc"
