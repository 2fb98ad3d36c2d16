/*
 * prepare fills the sending options in a fixed order: kind, mail texts, PDF folder and a PDF
 * writer, and only when mailing is both asked and possible does it go on to the account, its
 * certificate and the password. preview lays out every invoice into one shared document and hands
 * it to the presenter if one is set, otherwise to a modal preview dialog. The presenter is a
 * single function-local static that setPresenter replaces.
 */
#include "gui/members/invoice_output.h"

#include "core/data/data_module.h"
#include "core/mail/smtp_account.h"
#include "core/mail/trusted_mail_certificate.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/mail/mail_password_prompt.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/definitions/invoice_document.h"
#include "report/report_document.h"

#include <QDir>
#include <QImage>

namespace {
InvoiceOutput::Presenter& presenter()
{
    // Created on first use; an empty function means the dialog is shown.
    static InvoiceOutput::Presenter instance;
    return instance;
}

QImage logoOf(const Settings& settings)
{
    const QString file = settings.LogoFile();
    // No logo file gives a null image, as does a file that cannot be loaded.
    return file.isEmpty() ? QImage() : QImage(file);
}
} // namespace

namespace InvoiceOutput {

InvoiceSettings settings(const Page& page)
{
    return InvoiceSettings::load(page.context().data.Database1,
                                 page.context().settings.AssociationName());
}

QString folder(const Page& page)
{
    return QDir(page.context().settings.DataDirectory()).filePath(QStringLiteral("facturen"));
}

bool canMail(const Page& page)
{
    // A server name made only of spaces counts as none.
    return !page.context().settings.mailAndLogo().SmtpServer.trimmed().isEmpty();
}

bool prepare(Page& page, InvoiceMailTexts::Kind kind, bool mail, InvoiceSending::Options* options)
{
    const Settings& programSettings = page.context().settings;
    options->kind = kind;
    const InvoiceSettings invoiceSettings = settings(page);
    options->texts =
        InvoiceMailTexts::load(page.context().data.Database1, invoiceSettings.associationName);
    options->folder = folder(page);
    const QImage logo = logoOf(programSettings);
    // The settings and the logo are captured by value, so the writer still has them after prepare
    // returns.
    options->writePdf = [invoiceSettings, logo](const Invoice& invoice, const QString& fileName) {
        return InvoiceDocument::writePdf(invoice, invoiceSettings, logo, fileName);
    };
    // Without mailing, prepare succeeds at once, with no account, delay or password.
    options->mail = mail && canMail(page);
    if (!options->mail)
        return true;
    // A short pause between messages, as the mailing makes: servers refuse a sender that
    // hurries.
    options->delayMs = 500;
    QString error;
    // A setting the account cannot be made from is shown as an error and stops the sending.
    if (!SmtpAccount::fromSettings(programSettings.mailAndLogo(), options->account, error)) {
        page.dialogs().error(&page, error);
        return false;
    }
    TrustedMailCertificate::applyTo(options->account, programSettings.DataDirectory());
    return MailPasswordPrompt::complete(page.dialogs(), &page, options->account);
}

void preview(Page& page, const Invoice& invoice)
{
    preview(page, QList<Invoice>{invoice});
}

void preview(Page& page, const QList<Invoice>& invoices)
{
    if (invoices.isEmpty())
        return;
    auto document = std::make_shared<ReportDocument>();
    const InvoiceSettings invoiceSettings = settings(page);
    const QImage logo = logoOf(page.context().settings);
    for (const Invoice& invoice : invoices)
        if (const Result laid =
                InvoiceDocument::layout(invoice, invoiceSettings, logo, document.get());
            !laid) {
            page.dialogs().error(&page, laid.error);
            return;
        }
    if (invoices.size() > 1) {
        // The name takes the numbers of the first and last invoice in the order given, not the
        // lowest and highest.
        document->setName(QStringLiteral("Facturen %1 tot en met %2")
                              .arg(invoices.first().number, invoices.last().number));
        document->setTitle(
            QStringLiteral("%1 – %2").arg(document->name(), invoiceSettings.associationName));
    }
    if (presenter())
        return presenter()(*document);
    ReportPreviewDialog dialog(document, page.dialogs(), &page);
    dialog.exec();
}

QString countText(int count)
{
    return count == 1 ? QStringLiteral("1 factuur") : QStringLiteral("%1 facturen").arg(count);
}

void setPresenter(Presenter instance)
{
    presenter() = std::move(instance);
}

} // namespace InvoiceOutput
