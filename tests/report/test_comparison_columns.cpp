/*
 * Checks that the balance sheet, the income statement and the annual documents print last year's
 * figures beside this year's, taken from the archive that the year-end close writes. bookTwoYears
 * sets 2023 balances, archives them, then changes them for 2024. Each test calls
 * setComparing(true), then toonsaldo for the year, then generates a one-page document. It reads a
 * line back through lineWith as a map from column left edge to text. The tests also cover a result
 * that changes side, a sheet from the real close, archives that are missing, of another year or
 * damaged, and annual documents with budget and last-year columns.
 */
#include "core/amount_format.h"
#include "core/yearclose/year_end_close.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/definitions/statement_columns_report.h"
#include "report/pdf_saver.h"
#include "statement_test_books.h"

#include <QFile>
#include <QTextDocument>
#include <QtTest>

// Last year's figures beside this year's: every line of this year's statement carries what
// last year's statement printed on the same line, read from last year's archive.
namespace {
// The column positions are cast to int so they match the keys lineOf returns, which are rounded
// millimetres from the left margin. The income statement's positions are the side's left edge plus
// an offset within that side.
constexpr int kDebit = int(BalanceSheetReport::CompareDebitLeft);
constexpr int kCredit = int(BalanceSheetReport::CompareCreditLeft);
constexpr int kPreviousDebit = int(BalanceSheetReport::PreviousDebitLeft);
constexpr int kPreviousCredit = int(BalanceSheetReport::PreviousCreditLeft);
constexpr int kIncomeDetail =
    int(IncomeStatementReport::IncomeLeft + IncomeStatementReport::CompareDetailLeft);
constexpr int kIncomeGroup =
    int(IncomeStatementReport::IncomeLeft + IncomeStatementReport::CompareGroupLeft);
constexpr int kIncomePrevious =
    int(IncomeStatementReport::IncomeLeft + IncomeStatementReport::PreviousLeft);
constexpr int kExpenseDetail =
    int(IncomeStatementReport::ExpenseLeft + IncomeStatementReport::CompareDetailLeft);
constexpr int kExpenseGroup =
    int(IncomeStatementReport::ExpenseLeft + IncomeStatementReport::CompareGroupLeft);
constexpr int kExpensePrevious =
    int(IncomeStatementReport::ExpenseLeft + IncomeStatementReport::PreviousLeft);

// 2023 as it stood at its close, archived; then 2024: the bank renamed, the savings emptied,
// a second bank and sponsoring new, the contributions renamed.
void bookTwoYears(StatementTestBooks& books)
{
    // 2023 balances: debit is 500 + 200 = 700, equity is 600 and the result is 100. Income is 400
    // against expenses of 300. Totals are recomputed before archiving so the archive holds group
    // totals too.
    books.setAccount(70, -600, QStringLiteral("Eigen vermogen"));
    books.setAccount(101, 500, QStringLiteral("Bank ING"));
    books.setAccount(102, 200, QStringLiteral("Spaarrekening"));
    books.setAccount(401, 300, QStringLiteral("Zaalhuur"));
    books.setAccount(701, -400, QStringLiteral("Contributies"));
    books.recomputeTotals();
    books.archiveYear(2023);

    // Setting an account without a name keeps the name it had. For 2024 the debit side is 800 + 0
    // + 50 = 850, against equity of 700 and a result of 150.
    books.setAccount(70, -700);
    books.setAccount(101, 800, QStringLiteral("Bank ING zakelijk"));
    // Account 102 is set to zero rather than removed, so its line stays and must still show last
    // year's 200.
    books.setAccount(102, 0);
    books.setAccount(103, 50, QStringLiteral("Bank Triodos"));
    books.setAccount(401, 100);
    books.setAccount(701, -250, QStringLiteral("Contributie leden"));
    books.setAccount(702, -100, QStringLiteral("Sponsoring"));
    books.recomputeTotals();
}

// qFatal stops the whole test run, not just the current row. Callers read only page(0), which this
// check makes sure is the whole statement.
std::shared_ptr<ReportDocument> generated(BandedReport& report)
{
    auto document = report.generate();
    if (!document || document->pageCount() != 1)
        qFatal("the statement should print on exactly one page");
    return document;
}

// A missing caption only logs a warning. lineOf then returns an empty map, so the caller's
// QCOMPARE fails on an empty value, and the warning names the caption.
QMap<int, QString> lineWith(const ReportPage& page, const QString& text)
{
    const PageItem* item = page.findText(text);
    if (!item)
        qWarning("no line with %s", qPrintable(text));
    return StatementTestBooks::lineOf(page, item);
}

// With FONDIREX_SCREENSHOT_DIR set, the document is saved there as PDF to look at.
void keepPdf(const ReportDocument& document, const QString& name)
{
    // When the variable is unset or empty nothing is written. A failed save makes QVERIFY return
    // from this helper and mark the test failed.
    const QString dir = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(PdfSaver::save(document, dir + QLatin1Char('/') + name + QStringLiteral(".pdf")));
}

// An unreadable or missing file gives an empty array, so comparing two reads of a missing file
// would pass unless emptiness is checked separately.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file keeps its name and place but holds 4096 'x' bytes instead of a database, so the report
// finds an archive it cannot open.
void damage(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
}
} // namespace

class TestComparisonColumns : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and data row, so amounts use a dot as the decimal sign and
    // the expected "800.00" strings match.
    void init() { AmountFormat::setDutchAmounts(false); }
    void statementBesideLastYear_data();
    void statementBesideLastYear();
    void resultOnTheOtherSideLastYear();
    void previousColumnIsLastYearsSheetAtItsClose();
    void withoutUsableArchiveNoColumn_data();
    void withoutUsableArchiveNoColumn();
    void jaarstukkenColumns_data();
    void jaarstukkenColumns();
};

// Each row names a caption, the column holding this year's text and the column holding last
// year's. An empty lastYear means the previous column must hold no text at all. Worked totals: 850
// against 700 on the sheet; the income result is 250 (350 − 100) against 100 (400 − 300).
void TestComparisonColumns::statementBesideLastYear_data()
{
    QTest::addColumn<bool>("balanceSheet");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("thisYear");
    QTest::addColumn<int>("previousColumn");
    QTest::addColumn<QString>("lastYear");
    QTest::newRow("balance: renamed account under today's name")
        << true << "Bank ING zakelijk" << kDebit << "800.00" << kPreviousDebit << "500.00";
    QTest::newRow("balance: account emptied this year still shows last year")
        << true << "Spaarrekening" << kDebit << "0.00" << kPreviousDebit << "200.00";
    QTest::newRow("balance: account new this year blank last year")
        << true << "Bank Triodos" << kDebit << "50.00" << kPreviousDebit << "";
    QTest::newRow("balance: old equity")
        << true << "Eigen vermogen (oud)" << kCredit << "700.00" << kPreviousCredit << "600.00";
    QTest::newRow("balance: result") << true << "Positief resultaat (vermogenstoename)" << kCredit
                                     << "150.00" << kPreviousCredit << "100.00";
    QTest::newRow("balance: totals") << true << "TOTALEN" << kDebit << AmountFormat::currency(850)
                                     << kPreviousDebit << AmountFormat::currency(700);
    QTest::newRow("balance: column heads name their year")
        << true << "DEBET 2024" << kDebit << "DEBET 2024" << kPreviousDebit << "DEBET 2023";
    QTest::newRow("balance: summary, new equity")
        << true << "Eigen vermogen nieuw (POSITIEF)" << kDebit << "850.00" << kPreviousDebit
        << "700.00";
    QTest::newRow("income: renamed account")
        << false << "Contributie leden" << kIncomeDetail << "250.00" << kIncomePrevious << "400.00";
    QTest::newRow("income: account new this year")
        << false << "Sponsoring" << kIncomeDetail << "100.00" << kIncomePrevious << "";
    QTest::newRow("income: expense account")
        << false << "Zaalhuur" << kExpenseDetail << "100.00" << kExpensePrevious << "300.00";
    QTest::newRow("income: result") << false << "Positief resultaat (Over)" << kExpenseGroup
                                    << "250.00" << kExpensePrevious << "100.00";
    QTest::newRow("income: year heads")
        << false << "INKOMSTEN" << kIncomeDetail << "2024" << kIncomePrevious << "2023";
}

void TestComparisonColumns::statementBesideLastYear()
{
    QFETCH(bool, balanceSheet);
    QFETCH(QString, caption);
    QFETCH(int, column);
    QFETCH(QString, thisYear);
    QFETCH(int, previousColumn);
    QFETCH(QString, lastYear);
    StatementTestBooks books;
    bookTwoYears(books);
    BalanceSheetReport sheet(books.data, books.settings);
    IncomeStatementReport statement(books.data, books.settings);
    // Comparing must be switched on before toonsaldo, which reads the archive and builds the
    // lines.
    sheet.setComparing(true);
    statement.setComparing(true);
    QVERIFY(sheet.toonsaldo(books.reportYear));
    QVERIFY(statement.toonsaldo(books.reportYear));
    // An empty note means the 2023 archive was found and read.
    QVERIFY(sheet.comparisonNote().isEmpty());
    QCOMPARE(sheet.previousYear(), 2023);
    QCOMPARE(statement.previousYear(), 2023);
    const auto document = balanceSheet ? generated(sheet) : generated(statement);
    const ReportPage& page = document->page(0);
    keepPdf(*document, balanceSheet ? QStringLiteral("balans-vorig-jaar")
                                    : QStringLiteral("winst-verlies-vorig-jaar"));

    const auto line = lineWith(page, caption);
    // QMap::value returns an empty string for a missing key. So a blank expectation is backed up
    // below by checking whether the key exists.
    QCOMPARE(line.value(column), thisYear);
    QCOMPARE(line.value(previousColumn), lastYear);
    // Tells an absent previous cell apart from one that prints an empty text.
    QCOMPARE(line.contains(previousColumn), !lastYear.isEmpty());
    // A renamed account prints once, under the name it has now.
    QVERIFY(!page.findText(QStringLiteral("Bank ING")));
}

// A deficit last year stood on the income side; beside this year's surplus it prints negative,
// and both years' totals are each their own year's.
void TestComparisonColumns::resultOnTheOtherSideLastYear()
{
    // Last year: expenses of 500 against income of 400, a deficit of 100. This year expenses drop
    // to 100, a surplus of 300.
    StatementTestBooks books;
    books.setAccount(401, 500, QStringLiteral("Zaalhuur"));
    books.setAccount(701, -400, QStringLiteral("Contributies"));
    books.recomputeTotals();
    books.archiveYear(2023);
    books.setAccount(401, 100);
    books.recomputeTotals();
    IncomeStatementReport report(books.data, books.settings);
    report.setComparing(true);
    QVERIFY(report.toonsaldo(books.reportYear));
    const auto document = generated(report);
    const ReportPage& page = document->page(0);

    const auto result = lineWith(page, QStringLiteral("Positief resultaat (Over)"));
    QCOMPARE(result.value(kExpenseGroup), QStringLiteral("300.00"));
    // Last year's deficit sits on the surplus line as a negative amount, so no separate deficit
    // line prints.
    QCOMPARE(result.value(kExpensePrevious), QStringLiteral("-100.00"));
    QVERIFY(!page.findText(QStringLiteral("Negatief resultaat (Tekort)")));
    // The currency totals 400 and 500 must each appear exactly twice. A total that mixed this
    // year's and last year's figures would change these counts.
    QCOMPARE(StatementTestBooks::count(page, AmountFormat::currency(400)), 2);
    QCOMPARE(StatementTestBooks::count(page, AmountFormat::currency(500)), 2);
}

// Through the real close: the column holds, line for line, the sheet printed just before it.
void TestComparisonColumns::previousColumnIsLastYearsSheetAtItsClose()
{
    // Entries are posted in 2023 and the sheet is captured as printed before the close. That
    // captured sheet becomes the reference for the previous column.
    StatementTestBooks books;
    books.setAccount(101, 0, QStringLiteral("Bank ING"));
    books.setAccount(111, 0, QStringLiteral("Kas"));
    QVERIFY(books.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                          QDate(2023, 1, 5), 1200.0));
    QVERIFY(books.ledger.PostJournalEntry(101, 401, QStringLiteral("zaalhuur"), QDate(2023, 3, 5),
                                          450.0));
    QVERIFY(
        books.ledger.PostJournalEntry(101, 111, QStringLiteral("kas"), QDate(2023, 4, 1), 80.0));
    QVERIFY(books.ledger.AddReceivable(QStringLiteral("sponsor"), QDate(2023, 12, 1), 300.0));
    books.recomputeTotals();
    BalanceSheetReport before(books.data, books.settings);
    QVERIFY(before.toonsaldo(QStringLiteral("2023")));
    const QList<BalanceSheetLine> atClose = before.contents().lines();

    // The real close writes archief/2023.abs next to the administration file. The 2024 entry
    // afterwards makes this year differ from the archive.
    YearEndClose close(books.data, books.ledger);
    const Result closed = close.run(QDate(2023, 12, 31));
    QVERIFY2(closed, qPrintable(closed.error));
    QVERIFY(books.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                          QDate(2024, 1, 5), 900.0));
    books.recomputeTotals();
    const QString archive =
        QFileInfo(books.fileName()).absolutePath() + QStringLiteral("/archief/2023.abs");
    const QByteArray archived = contentsOf(archive);
    // Guards the byte comparison below, since contentsOf also returns empty for a missing file.
    QVERIFY(!archived.isEmpty());
    BalanceSheetReport after(books.data, books.settings);
    after.setComparing(true);
    // Printing twice reads the archive twice and changes nothing in it.
    QVERIFY(after.toonsaldo(QStringLiteral("2024")));
    QVERIFY(after.toonsaldo(QStringLiteral("2024")));
    QCOMPARE(contentsOf(archive), archived);
    // No write-ahead or rollback side file may be left next to the archive, so reading it leaves
    // the archive as it was.
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral("-journal")));
    QVERIFY2(after.comparisonNote().isEmpty(), qPrintable(after.comparisonNote()));
    QVERIFY(after.contents().compares());
    const QList<BalanceSheetLine> now = after.contents().lines();
    // The lines must pair one to one: same kind and account, with the previous debit, credit and
    // amount texts equal to the texts printed at the close.
    QCOMPARE(now.size(), atClose.size());
    for (qsizetype i = 0; i < now.size(); ++i) {
        QCOMPARE(now.at(i).kind, atClose.at(i).kind);
        QCOMPARE(now.at(i).account, atClose.at(i).account);
        QCOMPARE(now.at(i).previousDebit.text, atClose.at(i).debit.text);
        QCOMPARE(now.at(i).previousCredit.text, atClose.at(i).credit.text);
        QCOMPARE(now.at(i).previousAmount.text, atClose.at(i).amount.text);
    }
}

void TestComparisonColumns::withoutUsableArchiveNoColumn_data()
{
    QTest::addColumn<bool>("balanceSheet");
    QTest::addColumn<QString>("archive"); // "", "other year", "damaged"
    // Three archive states for each report: none, only 2021 (not the year before 2024), and a 2023
    // archive that has been overwritten.
    for (bool balance : {true, false}) {
        const char* name = balance ? "balance sheet" : "income statement";
        QTest::addRow("%s, no archive", name) << balance << "";
        QTest::addRow("%s, only an archive of another year", name) << balance << "other year";
        QTest::addRow("%s, damaged archive", name) << balance << "damaged";
    }
}

void TestComparisonColumns::withoutUsableArchiveNoColumn()
{
    QFETCH(bool, balanceSheet);
    QFETCH(QString, archive);
    StatementTestBooks books;
    books.setAccount(101, 500, QStringLiteral("Bank ING"));
    books.setAccount(701, -500, QStringLiteral("Contributies"));
    books.recomputeTotals();
    if (archive == QLatin1String("other year"))
        books.archiveYear(2021);
    if (archive == QLatin1String("damaged"))
        damage(books.archiveYear(2023));

    // The report is held through the BandedReport base so generated serves both kinds. The note
    // and the compares flag are read before the pointer is moved.
    std::unique_ptr<BandedReport> report;
    QString note;
    bool compares = true;
    if (balanceSheet) {
        auto sheet = std::make_unique<BalanceSheetReport>(books.data, books.settings);
        sheet->setComparing(true);
        QVERIFY(sheet->toonsaldo(books.reportYear));
        note = sheet->comparisonNote();
        compares = sheet->contents().compares();
        report = std::move(sheet);
    } else {
        auto statement = std::make_unique<IncomeStatementReport>(books.data, books.settings);
        statement->setComparing(true);
        QVERIFY(statement->toonsaldo(books.reportYear));
        note = statement->comparisonNote();
        compares = statement->contents().compares();
        report = std::move(statement);
    }
    // In every case the statement still prints this year's accounts, with no 2023 head and no
    // comparison.
    QVERIFY(!compares);
    const auto document = generated(*report);
    const ReportPage& page = document->page(0);
    QVERIFY(
        page.findText(balanceSheet ? QStringLiteral("Bank ING") : QStringLiteral("Contributies")));
    QVERIFY(!page.findText(QStringLiteral("2023")));
    QVERIFY(!page.findText(QStringLiteral("DEBET 2023")));
    // Only a damaged archive gets a note. It names the year and the file, and shows no database
    // driver wording.
    if (archive == QLatin1String("damaged")) {
        QVERIFY2(note.contains(QStringLiteral("De cijfers van 2023")), qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("2023.abs")));
        QVERIFY2(!note.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive), qPrintable(note));
    } else {
        QVERIFY2(note.isEmpty(), qPrintable(note));
    }
}

void TestComparisonColumns::jaarstukkenColumns_data()
{
    QTest::addColumn<bool>("budget");
    QTest::addColumn<QString>("archive"); // "archived", "none", "damaged"
    QTest::addColumn<QStringList>("heads");
    QTest::newRow("budget and last year")
        << true << "archived"
        << QStringList{"Realisatie 2024", "Begroting 2024", "Realisatie 2023"};
    QTest::newRow("last year only")
        << false << "archived" << QStringList{"Realisatie 2024", "Realisatie 2023"};
    QTest::newRow("budget only") << true << "none"
                                 << QStringList{"Realisatie 2024", "Begroting 2024"};
    QTest::newRow("neither: the statement of its own") << false << "none" << QStringList{};
    QTest::newRow("budget, damaged archive")
        << true << "damaged" << QStringList{"Realisatie 2024", "Begroting 2024"};
}

void TestComparisonColumns::jaarstukkenColumns()
{
    QFETCH(bool, budget);
    QFETCH(QString, archive);
    QFETCH(QStringList, heads);
    StatementTestBooks books;
    bookTwoYears(books);
    // bookTwoYears has just written the 2023 archive. "none" deletes it, and the QVERIFY also
    // confirms the file existed.
    const bool archived = archive == QLatin1String("archived");
    const QString file =
        QFileInfo(books.fileName()).absolutePath() + QStringLiteral("/archief/2023.abs");
    if (archive == QLatin1String("none"))
        QVERIFY(QFile::remove(file));
    if (archive == QLatin1String("damaged"))
        damage(file);
    if (budget) {
        // Budget line 1 is 701, line 3 is 703; expense line 1 is 401.
        Table& budgets = books.data.begrotingtabel;
        QVERIFY(budgets.append());
        QVERIFY(budgets.setValue(QStringLiteral("jaar"), QStringLiteral("2024")));
        QVERIFY(budgets.setValue(QStringLiteral("ink01"), 300.0));
        QVERIFY(budgets.setValue(QStringLiteral("ink03"), 40.0));
        QVERIFY(budgets.setValue(QStringLiteral("uit01"), 200.0));
        QVERIFY(budgets.post());
    }
    QTextDocument notes;
    JaarstukkenDocument jaarstukken(books.data, books.settings);
    Result result;
    const auto document = jaarstukken.build(QStringLiteral("2024"), notes, &result);
    QVERIFY2(document, qPrintable(result.error));
    // Only a damaged archive makes the annual documents mention the archive file.
    QCOMPARE(jaarstukken.comparisonNote().contains(QStringLiteral("2023.abs")),
             archive == QLatin1String("damaged"));
    keepPdf(*document,
            QStringLiteral("jaarstukken-") + QString::fromLatin1(QTest::currentDataTag())
                                                 .replace(QLatin1Char(' '), QLatin1Char('-')));
    // Each part's first page locates the income statement and the balance sheet. If a title were
    // missing the index would stay −1.
    int statementPage = -1;
    int balancePage = -1;
    for (const ReportBook::Part& part : jaarstukken.parts()) {
        if (part.title == QLatin1String(JaarstukkenDocument::IncomeStatementTitle))
            statementPage = part.firstPage;
        if (part.title == QLatin1String(JaarstukkenDocument::BalanceTitle))
            balancePage = part.firstPage;
    }
    const ReportPage& statement = document->page(statementPage);
    const ReportPage& balance = document->page(balancePage);
    // The balance sheet gets the DEBET 2023 column only when the archive can be read, whatever the
    // budget setting.
    QCOMPARE(balance.findText(QStringLiteral("DEBET 2023")) != nullptr, archived);
    // With neither budget nor last year there are no realisation heads, and the income statement
    // keeps its own layout with the UITGAVEN side.
    if (heads.isEmpty()) {
        QVERIFY(!statement.findText(QStringLiteral("Realisatie 2024")));
        QVERIFY(statement.findText(QStringLiteral("UITGAVEN")));
        return;
    }
    // This layout is used only to compute amountLeft(i, n), the left edge of column i of n. The
    // head line must hold exactly the listed heads at those positions.
    StatementColumnsReport layout(QString(), books.settings);
    QMap<int, QString> expectedHeads;
    for (int i = 0; i < heads.size(); ++i)
        expectedHeads.insert(qRound(layout.amountLeft(i, int(heads.size()))), heads.at(i));
    QCOMPARE(lineWith(statement, heads.first()), expectedHeads);

    // Finds a head's index in this row's list, so a column's position depends on how many columns
    // this row has.
    const auto column = [&](const QString& head) {
        return qRound(layout.amountLeft(int(heads.indexOf(head)), int(heads.size())));
    };
    const auto contributions = lineWith(statement, QStringLiteral("Contributie leden"));
    QCOMPARE(contributions.value(column(QStringLiteral("Realisatie 2024"))),
             QStringLiteral("250.00"));
    if (budget) {
        QCOMPARE(contributions.value(column(QStringLiteral("Begroting 2024"))),
                 QStringLiteral("300.00"));
        // Budgeted but not booked: the account prints with its budget.
        const auto unbooked = lineWith(statement, QStringLiteral("Jeugdcontributies"));
        QCOMPARE(unbooked.value(column(QStringLiteral("Begroting 2024"))), QStringLiteral("40.00"));
    }
    if (archived) {
        QCOMPARE(contributions.value(column(QStringLiteral("Realisatie 2023"))),
                 QStringLiteral("400.00"));
        const auto sponsoring = lineWith(statement, QStringLiteral("Sponsoring"));
        // Sponsoring is new in 2024, so it has no cell at all in the 2023 column.
        QVERIFY(!sponsoring.contains(column(QStringLiteral("Realisatie 2023"))));
    }
}

QTEST_MAIN(TestComparisonColumns)
#include "test_comparison_columns.moc"
