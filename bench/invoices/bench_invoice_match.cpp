// A bank file of 10,000 lines read against books with 5,000 open invoices: the match data
// loaded once and every line proposed. Half the lines name an invoice (by structured
// reference, by RF reference or by number in the description, in whole or in part); the
// others are members, rules and strangers that go through the older rules.
#include "core/bankimport/bank_match_data.h"
#include "core/bankimport/bank_proposer.h"
#include "core/data/data_module.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_store.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The number of invoices, and also the modulus that ties each bank line to an invoice and its
// amount.
constexpr int Invoices = 5000;

// Saves and books every invoice as a draft inside one transaction, and returns false at the first
// failure. Amounts are 1000 + i cents and the months cycle 1 to 12.
bool fill(DataModule& data, Ledger& ledger)
{
    Transaction transaction(data.Database1);
    InvoiceStore store(data.Database1);
    InvoiceBooking booking(data, ledger);
    for (int i = 0; i < Invoices; ++i) {
        Invoice invoice;
        invoice.debtor.name = QStringLiteral("Adverteerder %1").arg(i);
        invoice.invoiceDate = QDate(2026, 1 + i % 12, 1);
        invoice.lines.append({QStringLiteral("Advertentie"), Money::fromCents(1000 + i), 702, 0});
        if (!store.saveDraft(invoice) || !booking.book(invoice.id))
            return false;
    }
    return transaction.commit();
}

// Bank line i pays invoice i % 5000 with the same amount, 1000 + i % 5000 cents. i % 4 picks how
// it refers to that invoice; the fourth kind names none at all.
QList<BankEntry> lines(const BankMatchData& match, int count)
{
    QList<BankEntry> entries;
    for (int i = 0; i < count; ++i) {
        BankEntry entry;
        entry.bookingDate = QDate(2026, 3, 1);
        entry.counterpartyName = QStringLiteral("Betaler %1").arg(i);
        entry.counterpartyIban = QStringLiteral("NL91ABNA0417164300");
        entry.amountCents = 1000 + i % Invoices;
        const BankMatchData::Invoice& invoice = match.invoices[i % Invoices];
        switch (i % 4) {
        case 0:
            entry.structuredReference = invoice.reference;
            break;
        case 1:
            entry.remittanceText = QStringLiteral("betaling %1 advertentie")
                                       .arg(CreditorReference::printed(invoice.reference));
            break;
        case 2:
            entry.remittanceText = QStringLiteral("factuur %1 deel").arg(invoice.number);
            entry.amountCents /= 2;
            break;
        default:
            entry.remittanceText = QStringLiteral("gift voor het jubileum, met dank aan allen");
            break;
        }
        entries << entry;
    }
    return entries;
}

void invoice_match(benchmark::State& state)
{
    QTemporaryDir folder;
    DataModule data;
    data.SelectAdministration(folder.path(), 0);
    Ledger ledger(data);
    if (!data.OpenAllTables().error.isEmpty() || !fill(data, ledger)) {
        state.SkipWithError("administratie niet gemaakt");
        return;
    }
    // This load only supplies the references and numbers used to build the lines. The timed loop
    // loads the match data again on every iteration.
    const QList<BankEntry> entries =
        lines(BankMatchData::load(data, QString()), int(state.range(0)));
    for (auto _ : state) {
        const BankMatchData match = BankMatchData::load(data, QStringLiteral("Vereniging"));
        BankProposer proposer(match);
        int settled = 0;
        for (const BankEntry& entry : entries)
            settled += proposer.propose(entry).kind == BankProposal::Kind::SettleReceivables;
        // Three of every four lines name an invoice, so at least 2,500 settlements are expected
        // when the run is at full size.
        if (settled < Invoices / 2) {
            state.SkipWithError("te weinig facturen herkend");
            break;
        }
        benchmark::DoNotOptimize(settled);
    }
}
BENCHMARK(invoice_match)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace
