/*
 * Lays out an invoice or credit note onto the pages of a ReportDocument through InvoicePages, in
 * millimetres. header() writes the sender, the debtor and the facts on the first page.
 * invoiceLines() writes the lines and starts a new page whenever the next line would pass
 * LinesBottom. paymentBlock() then writes the foot on whichever page the lines ended on. layout()
 * refuses an invoice that has no payment reference before anything is placed, then runs these
 * three steps in that order and closes the last page with finish(). The order matters because each
 * step draws on the page InvoicePages currently holds.
 */
#include "report/definitions/invoice_document.h"

#include "report/definitions/invoice_pages.h"

#include "core/invoices/creditor_reference.h"
#include "core/invoices/epc_qr_payload.h"
#include "core/invoices/qr_code.h"
#include "report/pdf_saver.h"
#include "report/report_document.h"
#include "report/vector_recording.h"

#include <QPainter>

namespace {

// Taken from InvoicePages, so the rules it draws from Left to Right line up with the text columns
// here.
constexpr double Left = InvoicePages::Left;
constexpr double LineHeight = InvoicePages::LineHeight;
constexpr double Right = InvoicePages::Right;

// The lines start below the facts block: header() places at most five facts from y 95, LineHeight
// 5.5 apart, so the last fact starts at 117 and ends at 122.5.
constexpr double LinesTop = 130.0;
constexpr double LinesBottom = 215.0; // where the payment block of the last page begins
constexpr double QrSide = 32.0;       // the code's 4-module quiet zone included: over 2 x 2 cm

// Day, month and four-digit year, joined by hyphens and padded with zeros.
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

// Writes the first-page heading: the logo top left, the sender block from x 110, the debtor's
// block at y 50, the document kind as title at y 85, and the facts as label and value columns from
// y 95.
void header(InvoicePages& pages, const Invoice& invoice, const InvoiceSettings& settings,
            const QImage& logo)
{
    // A null logo leaves the corner empty. Otherwise the logo is scaled to fit 50 x 25 mm with its
    // proportions kept, so a 400 x 100 px logo becomes 50 x 12.5 mm.
    if (!logo.isNull()) {
        const QSizeF fitted = QSizeF(logo.size()).scaled(QSizeF(50, 25), Qt::KeepAspectRatio);
        pages.image(QRectF(QPointF(Left, 12), fitted), logo);
    }
    // The association's name comes first and is set bold. Empty address lines are dropped so the
    // block has no gaps, and the remaining entries follow one per LineHeight from y 19.
    QStringList sender{settings.associationName};
    sender << settings.address.split(u'\n', Qt::SkipEmptyParts);
    if (!settings.email.isEmpty())
        sender << settings.email;
    // first() always exists, because the list is built starting with the name.
    pages.text(QRectF(110, 12, 80, 7), sender.first(), pages.bold());
    pages.lines(110, 19, 80, sender.mid(1), pages.plain());
    QStringList debtor{invoice.debtor.name};
    debtor << invoice.debtor.address.split(u'\n', Qt::SkipEmptyParts);
    pages.lines(Left, 50, 90, debtor, pages.plain());
    const bool credit = invoice.kind == InvoiceKind::CreditNote;
    pages.text(QRectF(Left, 85, 120, 9),
               credit ? QStringLiteral("Creditnota") : QStringLiteral("Factuur"), pages.title());
    // The labels depend on the kind. A credit note names the invoice it credits instead of a due
    // date, and a document without a number shows "(concept)".
    QList<std::pair<QString, QString>> facts{
        {credit ? QStringLiteral("Creditnotanummer") : QStringLiteral("Factuurnummer"),
         invoice.number.isEmpty() ? QStringLiteral("(concept)") : invoice.number},
        {QStringLiteral("Datum"), dateText(invoice.invoiceDate)}};
    if (credit)
        facts.append({QStringLiteral("Betreft factuur"), invoice.creditOfNumber});
    else
        facts.append({QStringLiteral("Vervaldatum"), dateText(invoice.dueDate)});
    // Member number and payment reference are added only when present, so the list holds three to
    // five facts.
    if (invoice.debtor.isMember())
        facts.append({QStringLiteral("Lidnummer"), QString::number(invoice.debtor.memberNumber)});
    if (!invoice.reference.isEmpty())
        facts.append(
            {QStringLiteral("Betalingskenmerk"), CreditorReference::printed(invoice.reference)});
    // Each label sits in a 40 mm column with its value beside it. Fact i sits at 95 + i * 5.5, so
    // the fifth is at 117.
    for (int i = 0; i < facts.size(); ++i) {
        pages.text(QRectF(Left, 95 + i * LineHeight, 40, LineHeight), facts[i].first,
                   pages.plain());
        pages.text(QRectF(Left + 40, 95 + i * LineHeight, 80, LineHeight), facts[i].second,
                   pages.plain());
    }
}

// Draws the column heads at `top` with a rule 0.5 mm below them. Returns where the first line
// goes, top + 5.5 + 1.5: 137 for LinesTop, 27 on a follow-on page.
double lineHeader(InvoicePages& pages, double top)
{
    pages.text(QRectF(Left, top, 130, LineHeight), QStringLiteral("Omschrijving"), pages.bold());
    pages.text(QRectF(150, top, Right - 150, LineHeight), QStringLiteral("Bedrag"),
               pages.boldAmount());
    pages.rule(top + LineHeight + 0.5);
    return top + LineHeight + 1.5;
}

// The lines, on as many pages as they need, with the total; where the last one ends.
double invoiceLines(InvoicePages& pages, const Invoice& invoice)
{
    double y = lineHeader(pages, LinesTop);
    for (const InvoiceLine& line : invoice.lines) {
        // A line that would end past LinesBottom moves to a new page, after a notice, with the
        // column heads repeated at 20 mm. From 137, fourteen lines fit (the last ends at 214), so
        // the fifteenth line breaks.
        if (y + LineHeight > LinesBottom) {
            pages.text(QRectF(Left, y + 2, 120, LineHeight), QStringLiteral("Zie volgende blad"),
                       pages.small());
            pages.newPage();
            y = lineHeader(pages, 20);
        }
        // The description is 128 mm wide, so it ends at 148, short of the amount column at 150.
        pages.text(QRectF(Left, y, 128, LineHeight), line.description, pages.plain());
        pages.text(QRectF(150, y, Right - 150, LineHeight), line.amount.currency(), pages.amount());
        y += LineHeight;
    }
    // The total needs a rule and room for two lines. If that would pass LinesBottom, the total
    // moves to a fresh page at 20 mm, so it never runs into the payment block.
    if (y + 2 * LineHeight > LinesBottom) {
        pages.newPage();
        y = 20;
    }
    pages.rule(y + 0.5);
    pages.text(QRectF(Left, y + 1.5, 128, LineHeight), QStringLiteral("Totaal"), pages.bold());
    pages.text(QRectF(150, y + 1.5, Right - 150, LineHeight), invoice.total().currency(),
               pages.boldAmount());
    // Returns the bottom edge of the total line.
    return y + 1.5 + LineHeight;
}

// Writes the foot from LinesBottom + 5 on the current page. A credit note gets one sentence with
// its total negated. An invoice gets the payment request, the IBAN, name and reference as separate
// lines, and an EPC QR code at the right margin. A failure to build the payload or the code
// returns after the text is already placed, and no code is drawn.
Result paymentBlock(InvoicePages& pages, const Invoice& invoice, const InvoiceSettings& settings)
{
    const double top = LinesBottom + 5;
    pages.rule(top - 2);
    if (invoice.kind == InvoiceKind::CreditNote) {
        pages.text(QRectF(Left, top, Right - Left, 3 * LineHeight),
                   QStringLiteral("Het bedrag van %1 wordt met u verrekend of aan u terugbetaald.")
                       .arg((-invoice.total()).currency()),
                   pages.wrapped());
        return Result::success();
    }
    const QString request =
        QStringLiteral("Wij verzoeken u het bedrag van %1 uiterlijk %2 over te maken op rekening "
                       "%3 ten name van %4, onder vermelding van het betalingskenmerk %5.")
            .arg(invoice.total().currency(), dateText(invoice.dueDate),
                 CreditorReference::printed(settings.iban), settings.beneficiaryName,
                 CreditorReference::printed(invoice.reference));
    // The request wraps inside 120 mm, ending at x 140, which keeps it clear of the QR code that
    // starts at Right - QrSide = 158.
    pages.text(QRectF(Left, top, 120, 5 * LineHeight), request, pages.wrapped());
    pages.lines(
        Left, top + 5 * LineHeight + 2, 120,
        {QStringLiteral("IBAN: %1").arg(CreditorReference::printed(settings.iban)),
         QStringLiteral("Ten name van: %1").arg(settings.beneficiaryName),
         QStringLiteral("Betalingskenmerk: %1").arg(CreditorReference::printed(invoice.reference))},
        pages.plain());
    // The payload carries the same name, IBAN, amount and reference as the printed request, so
    // scanning the code fills in what the text asks for.
    EpcQrPayload payload;
    payload.name = settings.beneficiaryName;
    payload.iban = settings.iban;
    payload.amount = invoice.total();
    payload.reference = invoice.reference;
    payload.information = QStringLiteral("Factuur %1").arg(invoice.number);
    QByteArray bytes;
    // A failure here is passed up through layout(), which then returns before finish().
    if (const Result built = payload.build(&bytes); !built)
        return built;
    QrCode code;
    if (const Result encoded = QrCode::encode(bytes, &code); !encoded)
        return encoded;
    // A square QrSide wide at the right margin, spanning x 158 to 190 from y 219, one millimetre
    // above the request text.
    const QRectF where(Right - QrSide, top - 1, QrSide, QrSide);
    // The code is painted into a recording of the frame's size and placed as a picture, so it is
    // kept as drawing commands rather than pixels.
    pages.picture(
        where, VectorRecording::record(where.size(), [&](QPainter& painter, const QRectF& frame) {
            code.paint(painter, frame);
        }));
    // The caption sits under the code and reaches 10 mm further left than the code.
    pages.text(QRectF(Right - QrSide - 10, top + QrSide, QrSide + 10, 4),
               QStringLiteral("Scan met uw bank-app"), pages.small());
    return Result::success();
}

} // namespace

Result InvoiceDocument::layout(const Invoice& invoice, const InvoiceSettings& settings,
                               const QImage& logo, ReportDocument* document)
{
    // An invoice without a payment reference is refused before the document is touched. Credit
    // notes are laid out without one.
    if (invoice.kind == InvoiceKind::Invoice && invoice.reference.isEmpty())
        return Result::failure(QStringLiteral("Een concept wordt niet als factuur afgedrukt; "
                                              "boek de factuur eerst."));
    // chopped(4) drops ".pdf", so the name becomes e.g. "Factuur 2026-0001". The title then adds
    // the association's name after a dash.
    document->setName(fileName(invoice).chopped(4));
    document->setTitle(QStringLiteral("%1 – %2").arg(document->name(), settings.associationName));
    InvoicePages pages(*document);
    header(pages, invoice, settings, logo);
    invoiceLines(pages, invoice);
    if (const Result paid = paymentBlock(pages, invoice, settings); !paid)
        return paid;
    // Hands the page the payment block was drawn on to the document.
    pages.finish();
    return Result::success();
}

Result InvoiceDocument::writePdf(const Invoice& invoice, const InvoiceSettings& settings,
                                 const QImage& logo, const QString& fileName)
{
    ReportDocument document;
    // A failed layout returns before any file is written.
    if (const Result laid = layout(invoice, settings, logo, &document); !laid)
        return laid;
    return PdfSaver::save(document, fileName);
}

QString InvoiceDocument::fileName(const Invoice& invoice)
{
    // The name starts with the kind; a document without a number gets "concept" in place of it.
    return QStringLiteral("%1 %2.pdf")
        .arg(invoice.kind == InvoiceKind::CreditNote ? QStringLiteral("Creditnota")
                                                     : QStringLiteral("Factuur"),
             invoice.number.isEmpty() ? QStringLiteral("concept") : invoice.number);
}
