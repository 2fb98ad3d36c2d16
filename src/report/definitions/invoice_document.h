#pragma once

#include <QImage>
#include <QString>

#include "core/invoices/invoice.h"
#include "core/invoices/invoice_settings.h"
#include "core/result.h"

class ReportDocument;

// The invoice (or credit note) as one A4 page: the logo and the association's name, address
// and e-mail at the top, the debtor's name and address in the window of a window envelope,
// number, dates and reference, the lines with the total, and at the foot how to pay: the
// amount, IBAN and name to pay to, the due date, the payment reference and the EPC QR code
// a banking app reads (3 x 3 cm). A credit note prints no QR code and no request to pay.
class InvoiceDocument
{
public:
    // Laid out for inspection; `logo` may be null. Fails when the QR code cannot be made
    // (an IBAN or name the settings should have refused).
    static Result layout(const Invoice& invoice, const InvoiceSettings& settings,
                         const QImage& logo, ReportDocument* document);
    // Written as PDF to `fileName` (0600, through a temporary file).
    static Result writePdf(const Invoice& invoice, const InvoiceSettings& settings,
                           const QImage& logo, const QString& fileName);
    // "Factuur 2026-0001.pdf", "Creditnota 2026-0002.pdf".
    static QString fileName(const Invoice& invoice);
};
