// Reading a camt.053 statement of 10,000 entries, as the bank import does before it
// proposes anything: the file is generated once, in memory, with every entry carrying a
// counterparty, a remittance text and a reference, and one batch in ten of three
// transactions.
#include "core/bankimport/bank_file_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {
QString entry(int n)
{
    // Every tenth entry (n = 0, 10, 20, ...) is a batch of three transaction details, and every
    // other entry has one; the entry amount below is 37.50 = 3 × 12.50 for a batch and 12.50
    // otherwise.
    const bool batch = n % 10 == 0;
    QString details;
    // The second argument pads n * 3 + tx to five digits, so for n = 10 and tx = 2 the IBAN ends
    // in 00032 and the end-to-end id is LID10-00032.
    for (int tx = 0; tx < (batch ? 3 : 1); ++tx)
        details += QStringLiteral(
                       "<TxDtls><Refs><EndToEndId>LID%1-%2</EndToEndId><MndtId>M%1</MndtId></Refs>"
                       "<AmtDtls><TxAmt><Amt Ccy=\"EUR\">12.50</Amt></TxAmt></AmtDtls><RltdPties>"
                       "<Dbtr><Nm>Lid nummer %1 met een naam</Nm></Dbtr><DbtrAcct><Id><IBAN>"
                       "NL91ABNA04171%2</IBAN></Id></DbtrAcct></RltdPties><RltdAgts><DbtrAgt>"
                       "<FinInstnId><BIC>ABNANL2A</BIC></FinInstnId></DbtrAgt></RltdAgts><RmtInf>"
                       "<Ustrd>contributie januari lid %1</Ustrd></RmtInf></TxDtls>")
                       .arg(n)
                       .arg(n * 3 + tx, 5, 10, QLatin1Char('0'));
    // The booking day is n % 28 + 1, padded to two digits, so it cycles 01 to 28 and stays a valid
    // January date (n = 27 gives 28, n = 28 gives 01).
    return QStringLiteral("<Ntry><Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK"
                          "</Sts><BookgDt><Dt>2024-01-%2</Dt></BookgDt><ValDt><Dt>2024-01-%2</Dt>"
                          "</ValDt><AcctSvcrRef>REF%3</AcctSvcrRef><NtryDtls>%4</NtryDtls>"
                          "</Ntry>\n")
        .arg(batch ? QStringLiteral("37.50") : QStringLiteral("12.50"))
        .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(n)
        .arg(details);
}

QByteArray statement(int entries)
{
    // The closing balance is summed in cents with the same amounts entry() writes. For 10,000
    // entries that is 1,000 × 3750 + 9,000 × 1250 = 15,000,000 cents, written as "150000.00".
    qint64 total = 0;
    QString body;
    for (int n = 0; n < entries; ++n) {
        body += entry(n);
        total += n % 10 == 0 ? 3750 : 1250;
    }
    const QString closing =
        QStringLiteral("%1.%2").arg(total / 100).arg(total % 100, 2, 10, QLatin1Char('0'));
    // The two-argument arg() fills %1 and %2 in one pass, so the text of the body is not searched
    // again for placeholders.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:"
               "20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt><Id>1</Id><Acct><Id><IBAN>"
               "NL02RABO0123456789</IBAN></Id><Ccy>EUR</Ccy></Acct><Bal><Tp><CdOrPrtry><Cd>OPBD"
               "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">0.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt>"
               "<Dt>2024-01-01</Dt></Dt></Bal><Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp>"
               "<Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-01-31</Dt></Dt>"
               "</Bal>\n%2</Stmt></BkToCstmrStmt></Document>\n")
        .arg(closing, body)
        .toUtf8();
}

void camtRead(benchmark::State& state)
{
    // The statement is built once, outside the timed loop, so only readBytes is measured.
    const QByteArray file = statement(int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const BankReadResult result = BankFileReader::readBytes(file);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The check runs after the clock is read, so it does not count towards the measured time.
        if (!result.ok() || !result.statements.front().adds()) {
            state.SkipWithError("the generated statement did not read back");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
}
// The benchmark is reported as camt_read with 10,000 entries, and its time is set by hand for each
// iteration.
BENCHMARK(camtRead)
    ->Name("camt_read")
    ->Arg(10000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
