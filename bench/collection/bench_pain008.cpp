// The direct-debit file of a large association: 1,000 members with names that need
// transliterating and a full remittance text, split over a FRST and a RCUR batch, built as a
// pain.008.001.02 message, checked against the schema and written to a temporary folder, as
// "Maak incassobestand" does.
#include "core/collection/pain008_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
DirectDebitCollection members(int count)
{
    DirectDebitCollection collection;
    collection.creditor = {QStringLiteral("Zangvereniging Ons Genoegen"),
                           QStringLiteral("NL02RABO0123456789"), QString(),
                           QStringLiteral("NL88ZZZ403419740000")};
    collection.collectionDate = QDate(2024, 5, 28);
    for (int i = 1; i <= count; ++i) {
        DirectDebitTransaction transaction;
        transaction.endToEndId = QStringLiteral("LID%1-2024-05").arg(i);
        transaction.mandateId = QStringLiteral("LID%1").arg(i);
        transaction.signatureDate = QDate(2019, 3, 1);
        transaction.amountCents = 1250 + i % 700;
        transaction.debtorName = QString::fromUtf8("Müller-Ünal %1, Zoë").arg(i);
        transaction.debtorIban = QStringLiteral("NL91ABNA0417164300");
        transaction.sequence =
            i % 10 == 0 ? DirectDebitSequence::First : DirectDebitSequence::Recurring;
        transaction.remittance =
            QString::fromUtf8("Contributie januari februari maart april mei Zangvereniging Ons "
                              "Genoegen te Zwolle, lidnummer %1, met dank voor uw bijdrage €")
                .arg(i);
        collection.transactions.append(transaction);
    }
    return collection;
}

void pain008_write(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("incasso.xml"));
    const DirectDebitCollection collection = members(int(state.range(0)));
    for (auto _ : state) {
        const Result result = Pain008File::write(fileName, collection);
        if (!result) {
            state.SkipWithError(result.error.toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(pain008_write)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace
