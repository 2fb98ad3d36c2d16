#include "core/app/open_items_check.h"
#include "core/books/account_book.h"
#include "core/books/balance_sheet.h"
#include "core/books/income_statement.h"
#include "core/money/money.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "report/csv_saver.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/report_document.h"
#include "report/text_saver.h"
#include "statement_test_books.h"

#include <QtTest>

// Sums that come out a hair off when euros are added as doubles (0.1 + 0.2 is
// 0.30000000000000004, a hundred thousand times 0.07 is 7000.0000000005) go through every
// place that adds money up: the balances a posting moves, the group totals and the ledger
// check, both statements and what is printed and exported. Each must hold the exact amount:
// the stored balances compare equal to the two-decimal value, not merely close to it.
class TestMoneySums : public QObject
{
    Q_OBJECT

private slots:
    void sumsAreExactFromPostingToExport_data();
    void sumsAreExactFromPostingToExport();
    void aMillionCentsAddUpInTheChecks();
};

namespace {
constexpr int Income = 701;
constexpr int Bank = 101;

// Books every amount `times` times from the income account to the bank, as one transaction
// so a hundred thousand lines take seconds, not a disk flush each.
void post(StatementTestBooks& books, const QList<double>& amounts, int times)
{
    Transaction transaction(books.data.Database1);
    QVERIFY(transaction.isOpen());
    for (int round = 0; round < times; ++round)
        for (double amount : amounts) {
            const Result posted = books.ledger.PostJournalEntry(
                Income, Bank, QStringLiteral("contributie"), QDate(2024, 3, 1), amount);
            QVERIFY2(posted, qPrintable(posted.error));
        }
    QVERIFY(transaction.commit());
}
} // namespace

void TestMoneySums::sumsAreExactFromPostingToExport_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<int>("times");
    QTest::addColumn<qint64>("cents");

    QTest::newRow("0.1 + 0.2") << QList<double>{0.1, 0.2} << 1 << qint64(30);
    QTest::newRow("ten times 0.1") << QList<double>{0.1} << 10 << qint64(100);
    QTest::newRow("10,000 lines of 0.01") << QList<double>{0.01} << 10000 << qint64(10000);
    QTest::newRow("100,000 lines of 0.07") << QList<double>{0.07} << 100000 << qint64(700000);
    QTest::newRow("a credit and its reversal")
        << QList<double>{1234.56, -1234.55, 0.29} << 1000 << qint64(30000);
}

void TestMoneySums::sumsAreExactFromPostingToExport()
{
    QFETCH(QList<double>, amounts);
    QFETCH(int, times);
    QFETCH(qint64, cents);
    const Money expected = Money::fromCents(cents);

    StatementTestBooks books;
    post(books, amounts, times);
    if (QTest::currentTestFailed())
        return;

    // Posting: the balances as stored, compared exactly.
    QVERIFY2(books.ledger.balance(Bank) == expected.toEuros(),
             qPrintable(QString::number(books.ledger.balance(Bank), 'g', 17)));
    QVERIFY(books.ledger.balance(Income) == (-expected).toEuros());

    // Totals: the group accounts and the ledger check.
    QVERIFY(books.ledger.RecomputeAllTotals(false));
    QCOMPARE(books.ledger.accountBalance(100), expected);
    QCOMPARE(books.ledger.accountBalance(700), -expected);
    QVERIFY(books.ledger.ComputeLedgerTotals());
    QVERIFY(books.ledger.LedgerInBalance);
    QCOMPARE(books.ledger.LedgerTotal, Money());

    // Statements.
    const AccountBook accounts = AccountBook::read(books.data);
    BalanceSheet sheet;
    sheet.toonsaldo(accounts);
    QCOMPARE(sheet.debitTotal(), expected);
    QCOMPARE(sheet.result(), expected);
    IncomeStatement statement;
    statement.toonsaldo(accounts, false);
    QCOMPARE(statement.incomeTotal(), expected);
    QCOMPARE(statement.result(), expected);

    // Print and export: the journal's total line, both statements, the CSV of the books.
    JournalReport journal(books.data.journaaltabel, books.settings);
    const auto printed = journal.generate();
    QCOMPARE(journal.total(), expected);
    QVERIFY(printed);
    QVERIFY(CsvSaver::toCsv(*printed).contains(expected.currency()));

    BalanceSheetReport balanceReport(books.data, books.settings);
    QVERIFY(balanceReport.toonsaldo(books.reportYear));
    const auto balancePrinted = balanceReport.generate();
    QVERIFY(balancePrinted);
    QVERIFY(CsvSaver::toCsv(*balancePrinted).contains(expected.currency()));
    IncomeStatementReport incomeReport(books.data, books.settings);
    QVERIFY(incomeReport.toonsaldo(books.reportYear));
    const auto incomePrinted = incomeReport.generate();
    QVERIFY(incomePrinted);
    QVERIFY(TextSaver::toText(*incomePrinted).contains(expected.currency()));
}

void TestMoneySums::aMillionCentsAddUpInTheChecks()
{
    // A million open receivables of 0.01 against a balance of 10,000.00 on 211: added up as
    // doubles they come to 10000.000000171856.
    StatementTestBooks books;
    {
        Transaction transaction(books.data.Database1);
        QVERIFY(transaction.isOpen());
        Statement insert(books.data.Database1.handle(),
                         QStringLiteral("INSERT INTO %1 (Datum, Omschrijving, Bedrag) VALUES "
                                        "('2024-03-01', 'contributie', 0.01)")
                             .arg(books.data.ontvangentabel.tableName()));
        for (int item = 0; item < 1000000; ++item) {
            insert.reset();
            QVERIFY2(insert.run(), qPrintable(insert.error()));
        }
        QVERIFY(transaction.commit());
    }
    books.setAccount(OpenItemsCheck::ReceivablesAccount, 10000.00);

    OpenItemsCheck check(books.data);
    QVERIFY(check.run());
    QCOMPARE(check.receivablesDifference(), Money());
    QVERIFY(check.agrees());
}

QTEST_MAIN(TestMoneySums)
#include "test_money_sums.moc"
