// Importing a camt.053 statement of 10,000 entries into an administration with 1,000 members:
// read and proposed (every member's IBAN looked up, open items and rules tried), then booked
// in one transaction. Nine lines in ten come from members, the rest are bank costs matched by
// a rule.
#include "core/bankimport/bank_import.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Member entries use n % kMembers. Entry n is a cost whenever n % 10 == 0, so members whose number
// ends in 0 never pay. With 10,000 entries, the 900 other members each appear 10 times.
constexpr int kMembers = 1000;

QString memberIban(int member)
{
    // The member number is zero-padded to five digits (42 gives NL91ABNA0417100042). Books stores
    // the same IBANs as BankGiro, so every member entry can be found by its IBAN.
    return QStringLiteral("NL91ABNA04171%1").arg(member, 5, 10, QLatin1Char('0'));
}

QString entry(int n)
{
    // Cost entries are debits of 1.25 from a creditor named "Bank" with the text "kosten" and no
    // IBAN. All other entries are credits of 12.50 that carry the member's name and IBAN.
    const bool cost = n % 10 == 0;
    const QString party =
        cost ? QStringLiteral("<Cdtr><Nm>Bank</Nm></Cdtr>")
             : QStringLiteral("<Dbtr><Nm>Lid %1</Nm></Dbtr><DbtrAcct><Id><IBAN>%2</IBAN></Id>"
                              "</DbtrAcct>")
                   .arg(n % kMembers)
                   .arg(memberIban(n % kMembers));
    return QStringLiteral("<Ntry><Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>%2</CdtDbtInd><Sts>BOOK"
                          "</Sts><BookgDt><Dt>2024-01-%3</Dt></BookgDt><AcctSvcrRef>REF%4"
                          "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties>%5</RltdPties><RmtInf>"
                          "<Ustrd>%6</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n")
        .arg(cost ? QStringLiteral("1.25") : QStringLiteral("12.50"))
        .arg(cost ? QStringLiteral("DBIT") : QStringLiteral("CRDT"))
        .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(n)
        .arg(party)
        .arg(cost ? QStringLiteral("kosten") : QStringLiteral("contributie januari"));
}

QByteArray statement(int entries)
{
    // Costs count -125 cents and members 1250. For 10,000 entries the closing balance is 1,000 ×
    // -125 + 9,000 × 1250 = 11,125,000 cents, written as "111250.00".
    qint64 total = 0;
    QString body;
    for (int n = 0; n < entries; ++n) {
        body += entry(n);
        total += n % 10 == 0 ? -125 : 1250;
    }
    const QString closing =
        QStringLiteral("%1.%2").arg(total / 100).arg(total % 100, 2, 10, QLatin1Char('0'));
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

// A fresh administration with members, a rule for the bank's costs and the IBAN mapped.
struct Books
{
    // Members are destroyed in reverse order of declaration, so data and ledger go before the
    // temporary directory that holds the database is removed.
    QTemporaryDir dir;
    DataModule data;
    Ledger ledger{data};

    Books()
    {
        // Each Books gets its own empty temporary folder, so the administration made here starts
        // with no members or lines.
        data.SelectAdministration(dir.path(), 0);
        if (!data.OpenAllTables().error.isEmpty())
            qFatal("administratie niet geopend");
        // The 1,000 member inserts run in a single transaction, with one prepared statement that
        // is reset before each row.
        data.Database1.exec(QStringLiteral("BEGIN"));
        Statement add(
            data.Database1.handle(),
            QStringLiteral("INSERT INTO leden (Naam, Voornaam, BankGiro) VALUES (?, ?, ?)"));
        for (int m = 0; m < kMembers; ++m) {
            add.reset();
            add.bindAll(
                {QStringLiteral("Lid%1").arg(m), QStringLiteral("Voornaam"), memberIban(m)});
            add.run();
        }
        // This rule names "Bank" and "kosten", the creditor name and text every cost entry
        // carries, with account 405.
        data.Database1.exec(QStringLiteral(
            "INSERT INTO bankafspraken (TegenIban, NaamBevat, TekstBevat, Rekening, Prioriteit) "
            "VALUES ('', 'Bank', 'kosten', 405, 1)"));
        // The statement's own IBAN is tied to account 101, so the imported lines have a bank
        // account to book against.
        data.Database1.exec(QStringLiteral("INSERT INTO bankrekeningen (Iban, Rekening) VALUES "
                                           "('NL02RABO0123456789', 101)"));
        data.Database1.exec(QStringLiteral("COMMIT"));
        // This call follows the direct SQL inserts into leden, which bypass ledentabel.
        data.ledentabel.rowsChangedExternally();
    }
};

void camtImport(benchmark::State& state)
{
    const QByteArray file = statement(int(state.range(0)));
    // One Books serves every round, and a new BankImport is made each time; the timed part is
    // readBytes plus propose.
    Books books;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        BankImport import(books.data, books.ledger);
        const Result read = import.readBytes(file);
        import.propose(QStringLiteral("Vereniging"));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The last line is entry 9,999. Since 9,999 % 10 = 9, it is a member payment, so it must
        // come out ticked when matching worked.
        if (!read || !import.lines().back().ticked) {
            state.SkipWithError("the generated statement was not proposed");
            return;
        }
    }
}
BENCHMARK(camtImport)
    ->Name("camt_import")
    ->Arg(10000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void camtBook(benchmark::State& state)
{
    const QByteArray file = statement(int(state.range(0)));
    for (auto _ : state) {
        // Only book() is timed; building Books, reading and proposing happen before the clock
        // starts.
        Books books; // every round books into empty books
        BankImport import(books.data, books.ledger);
        import.readBytes(file);
        import.propose(QStringLiteral("Vereniging"));
        QElapsedTimer timer;
        timer.start();
        const Result booked = import.book(BankImport::BookOptions{});
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!booked) {
            // The booking error text becomes the skip message.
            state.SkipWithError(qPrintable(booked.error));
            return;
        }
    }
}
BENCHMARK(camtBook)
    ->Name("camt_book")
    ->Arg(10000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
