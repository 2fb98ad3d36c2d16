// "Contributiefacturen" for an association of 1,000 members without a mandate: the proposal
// for one month, then the run the Facturen window starts when no mail server is set: drafts
// stored and booked a batch per transaction (number, journal line, receivable, month flag),
// each invoice written as a PDF with its QR code beside the booking. Mail is not part of it.
// Each repetition invoices the next month, so every run books the full 1,000.
#include "core/data/data_module.h"
#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/contribution_invoices.h"
#include "core/invoices/invoice_settings.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "report/definitions/invoice_document.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Members = 1000;

bool fill(DataModule& data)
{
    Transaction transaction(data.Database1);
    Statement member(data.Database1.handle(),
                     QStringLiteral("INSERT INTO leden (Naam, Voornaam, Straat, Pcode, Plaats, "
                                    "Email, Contributie) VALUES (?, 'Zoë', 'Dorpsstraat 1', "
                                    "'1234 AB', 'Ergens', 'lid@example.org', '12,50')"));
    for (int i = 1; i <= Members; ++i) {
        member.reset();
        if (!member.bindAll({QString::fromUtf8("Müller-Ünal %1").arg(i)}) || !member.run())
            return false;
    }
    return transaction.commit();
}

InvoiceSettings settings(Database& db)
{
    InvoiceSettings s = InvoiceSettings::load(db, QStringLiteral("Zangvereniging Ons Genoegen"));
    s.iban = QStringLiteral("NL91ABNA0417164300");
    s.beneficiaryName = QStringLiteral("Zangvereniging Ons Genoegen");
    s.address = QStringLiteral("Postbus 1\n1234 AB  Ergens");
    return s;
}

void invoice_run(benchmark::State& state)
{
    QTemporaryDir folder;
    DataModule data;
    data.SelectAdministration(folder.path(), 0);
    if (!data.OpenAllTables().error.isEmpty() || !fill(data)) {
        state.SkipWithError("administratie niet gemaakt");
        return;
    }
    Ledger ledger(data);
    const InvoiceSettings sender = settings(data.Database1);
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    InvoiceSending sending(data, ledger);
    int month = 0;
    for (auto _ : state) {
        InvoiceSending::Options options;
        options.folder = folder.filePath(QStringLiteral("maand-%1").arg(++month));
        options.writePdf = [&sender, &logo](const Invoice& invoice, const QString& fileName) {
            return InvoiceDocument::writePdf(invoice, sender, logo, fileName);
        };
        ContributionInvoices::Proposal proposal;
        if (!ContributionInvoices::propose(data.Database1, {month}, QDate(2026, 1, 5), sender,
                                           &proposal) ||
            proposal.invoices.size() != Members) {
            state.SkipWithError("niet alle leden voorgesteld");
            break;
        }
        Result done = Result::failure(QStringLiteral("niet afgemaakt"));
        QEventLoop loop;
        QObject::connect(&sending, &InvoiceSending::finished, &loop, [&](const Result& result) {
            done = result;
            loop.quit();
        });
        sending.start(proposal.invoices, options);
        loop.exec();
        QObject::disconnect(&sending, &InvoiceSending::finished, &loop, nullptr);
        if (!done || sending.toPrint().size() != Members) {
            state.SkipWithError(done ? "niet alle facturen gemaakt"
                                     : done.error.toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(invoice_run)
    ->Arg(Members)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace
