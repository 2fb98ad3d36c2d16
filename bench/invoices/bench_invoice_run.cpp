// "Contributiefacturen" for an association of 1,000 members without a mandate: the proposal
// for one month, the drafts stored together, each invoice booked in a transaction of its own
// (number, journal line, receivable, month flag) and written as a PDF with its QR code. Mail is not
// part of it. Each repetition invoices the next month, so every run books the full 1,000.
#include "core/data/data_module.h"
#include "core/invoices/contribution_invoices.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_settings.h"
#include "core/invoices/invoice_store.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "report/definitions/invoice_document.h"

#include <QDir>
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
    InvoiceStore store(data.Database1);
    InvoiceBooking booking(data, ledger);
    const InvoiceSettings sender = settings(data.Database1);
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    int month = 0;
    for (auto _ : state) {
        const QString out = folder.filePath(QStringLiteral("maand-%1").arg(++month));
        QDir().mkpath(out);
        ContributionInvoices::Proposal proposal;
        if (!ContributionInvoices::propose(data.Database1, {month}, QDate(2026, 1, 5), sender,
                                           &proposal) ||
            proposal.invoices.size() != Members) {
            state.SkipWithError("niet alle leden voorgesteld");
            break;
        }
        if (!store.saveDrafts(proposal.invoices)) {
            state.SkipWithError("concepten niet opgeslagen");
            break;
        }
        for (const Invoice& invoice : proposal.invoices) {
            Invoice booked;
            Result done = booking.book(invoice.id, &booked);
            if (done)
                done = InvoiceDocument::writePdf(booked, sender, logo,
                                                 out + u'/' + InvoiceDocument::fileName(booked));
            if (!done) {
                state.SkipWithError(done.error.toUtf8().constData());
                return;
            }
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
