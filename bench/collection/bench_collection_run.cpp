// "Maak incassobestand" for an association of 1,000 members with a mandate each: the members
// selected by their month flags, the pain.008 file built, checked against the schema and
// written, and every member booked to 211 with an open receivable, the flags set and the run
// kept, all in one transaction. Each repetition collects the next month, so every run books
// the full 1,000.
#include "core/collection/collection_months.h"
#include "core/collection/collection_run.h"
#include "core/collection/creditor_settings.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Members = 1000;

bool fill(DataModule& data)
{
    CreditorSettings creditor;
    creditor.name = QStringLiteral("Zangvereniging Ons Genoegen");
    creditor.iban = QStringLiteral("NL91ABNA0417164300");
    creditor.creditorId = QStringLiteral("NL88ZZZ403419740000");
    if (!creditor.save(data.Database1))
        return false;
    Transaction transaction(data.Database1);
    Statement member(data.Database1.handle(),
                     QStringLiteral("INSERT INTO leden (Naam, Voornaam, BankGiro, Contributie) "
                                    "VALUES (?, ?, ?, '12,50')"));
    Statement mandate(data.Database1.handle(),
                      QStringLiteral("INSERT INTO machtigingen (LidNr, Kenmerk, Ondertekend, "
                                     "Maandbedrag, Volgorde, Actief) SELECT LidNr, 'LID' || "
                                     "LidNr, '2025-01-15', 12.5, 'RCUR', 1 FROM leden"));
    for (int i = 1; i <= Members; ++i) {
        member.reset();
        if (!member.bindAll({QString::fromUtf8("Müller-Ünal %1").arg(i), QStringLiteral("Zoë"),
                             QStringLiteral("NL91ABNA0417164300")}) ||
            !member.run())
            return false;
    }
    return mandate.run() && transaction.commit();
}

void collection_run(benchmark::State& state)
{
    QTemporaryDir folder;
    DataModule data;
    data.SelectAdministration(folder.path(), 0);
    if (!data.OpenAllTables().error.isEmpty() || !fill(data)) {
        state.SkipWithError("administratie niet gemaakt");
        return;
    }
    Ledger ledger(data);
    CollectionRun run(data, ledger);
    int month = 0;
    for (auto _ : state) {
        CollectionRun::Request request;
        request.months = {++month};
        request.today = QDate(2026, 1, 5);
        request.collectionDate = QDate(2026, 1, 28);
        request.now = QDateTime(request.today, QTime(9, 0));
        request.associationName = QStringLiteral("Ons Genoegen");
        CollectionPlan plan;
        const Result made =
            run.make(request, folder.filePath(QStringLiteral("incasso-%1.xml").arg(month)), &plan);
        if (!made || plan.collect.size() != Members) {
            state.SkipWithError(made ? "niet alle leden geïnd" : made.error.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(collection_run)
    ->Arg(Members)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace
