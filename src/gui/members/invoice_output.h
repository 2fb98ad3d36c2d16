#pragma once

#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/invoice_settings.h"

#include <functional>
#include <memory>

class Page;
class ReportDocument;

// What the invoice windows share to put an invoice on paper or in a mail: the invoice settings
// of this administration, the folder the PDFs go to ("facturen" in the data folder), the
// sending options with the mail account, and the print preview.
namespace InvoiceOutput {
InvoiceSettings settings(const Page& page);
QString folder(const Page& page);
// The sending options for `kind`: mailing when a mail server is set and `mail` is asked,
// the password asked when the account logs in. False when the user cancelled that question;
// a wrong port is told and also gives false.
bool prepare(Page& page, InvoiceMailTexts::Kind kind, bool mail, InvoiceSending::Options* options);
// Whether the settings name a mail server.
bool canMail(const Page& page);
// The invoice in the print preview, from where it is printed or saved; a failure is told.
void preview(Page& page, const Invoice& invoice);
// The invoices as one document in one print preview, a page each in the order given, so the
// set is printed as one job.
void preview(Page& page, const QList<Invoice>& invoices);

// "1 factuur", "3 facturen".
QString countText(int count);

// Where the tests look at a preview instead of a dialog; nullptr for the dialog.
using Presenter = std::function<void(const ReportDocument&)>;
void setPresenter(Presenter presenter);
} // namespace InvoiceOutput
