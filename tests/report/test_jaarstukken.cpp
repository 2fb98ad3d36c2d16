/*
 * Tests the annual accounts built from a small booked year. It covers the order of the parts and
 * the figures on their pages, one page numbering running through the whole book, and budget
 * comparison parts that appear only for a budget of the same year. It also covers notes stored per
 * year, the bank reconciliation against statement balances and its page, the audit committee
 * folder with its CSV files, and the closing date of a book year. Most tests start from bookYear
 * on a fresh StatementTestBooks. build records the parts it made, which titlesOf and firstPageOf
 * then read back.
 */
#include "core/amount_format.h"
#include "core/annualaccounts/bank_reconciliation.h"
#include "core/annualaccounts/books_csv.h"
#include "core/annualaccounts/no_statement_balances.h"
#include "core/annualaccounts/year_closing_date.h"
#include "core/annualaccounts/year_notes.h"
#include "report/definitions/audit_committee_folder.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/free_page_report.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/definitions/jaarstukken_pages.h"
#include "report/definitions/progress_report.h"
#include "report/report_book.h"
#include "statement_test_books.h"

#include <QTextDocument>
#include <QtTest>
#include <map>

namespace {
// The bank's side as a statement import would give it.
class FakeStatements : public StatementBalanceSource
{
public:
    // Closing balances keyed by account number; an account absent from the map has no statement.
    std::map<int, StatementBalance> balances;
    // The date argument is ignored, so the same balance is returned whatever date is asked for.
    std::optional<StatementBalance> lastClosingBalance(int account, const QDate&) const override
    {
        const auto found = balances.find(account);
        if (found == balances.end())
            return std::nullopt;
        return found->second;
    }
};

// A small booked year: contributions in, hall rent out, one item still to come and one to
// pay, and a posting after the year's end.
void bookYear(StatementTestBooks& books)
{
    books.setAccount(101, 0, QStringLiteral("Bank ING"));
    books.setAccount(102, 0, QStringLiteral("Spaarrekening"));
    books.setAccount(70, 0, QStringLiteral("Eigen vermogen"));
    // Bank account 101 receives 1000 and pays 400 and 150 in 2024, then receives 75 in January
    // 2025. Savings account 102 receives the 150.
    QVERIFY(books.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                          QDate(2024, 1, 5), 1000.0));
    QVERIFY(books.ledger.PostJournalEntry(101, 401, QStringLiteral("zaalhuur"), QDate(2024, 2, 5),
                                          400.0));
    QVERIFY(books.ledger.PostJournalEntry(101, 102, QStringLiteral("sparen"), QDate(2024, 6, 1),
                                          150.0));
    QVERIFY(books.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie 2025"),
                                          QDate(2025, 1, 3), 75.0));
    // One receivable and one payable, both dated December 2024, so each shows up on its own part
    // of the accounts.
    QVERIFY(
        books.ledger.AddReceivable(QStringLiteral("sponsor Bakkerij"), QDate(2024, 12, 1), 250.0));
    QVERIFY(books.ledger.AddPayable(QStringLiteral("drukwerk"), QDate(2024, 12, 2), 60.0));
    // Totals are recomputed once all postings are in, before any report or reconciliation reads
    // the books.
    books.recomputeTotals();
}

// Appends and posts one budget record for the given year with 900 in field ink01. Its description
// "Begroting <year>" is the text the income comparison page is expected to show.
void storeBudget(StatementTestBooks& books, const QString& year)
{
    Table& budgets = books.data.begrotingtabel;
    QVERIFY(budgets.append());
    QVERIFY(budgets.setValue(QStringLiteral("jaar"), year));
    QVERIFY(budgets.setValue(QStringLiteral("Omschrijving"), QStringLiteral("Begroting ") + year));
    QVERIFY(budgets.setValue(QStringLiteral("ink01"), 900.0));
    QVERIFY(budgets.post());
}

// The titles of the parts the last build made, in book order.
QStringList titlesOf(const JaarstukkenDocument& document)
{
    QStringList titles;
    for (const ReportBook::Part& part : document.parts())
        titles << part.title;
    return titles;
}

// Returns the first page of the part with the given title. A missing title ends the whole test run
// through qFatal, because there is no page to return.
const ReportPage& firstPageOf(const ReportDocument& document, const JaarstukkenDocument& parts,
                              const QString& title)
{
    for (const ReportBook::Part& part : parts.parts())
        if (part.title == title)
            return document.page(part.firstPage);
    qFatal("part %s missing", qPrintable(title));
}
} // namespace

class TestJaarstukken : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test so amounts print with a decimal point, as "525.00" below expects.
    void init() { AmountFormat::setDutchAmounts(false); }
    void partsInOrderWithTheirFigures();
    void everyPageNumberedOnce();
    void budgetOnlyWithABudgetOfTheYear_data();
    void budgetOnlyWithABudgetOfTheYear();
    void notesComeBackPerYear();
    void reconciliationSetsBooksBesideStatements();
    void reconciliationPageSaysWhenNoStatement();
    void folderHoldsEveryPaper();
    void closingDateFollowsTheBookYear_data();
    void closingDateFollowsTheBookYear();
};

void TestJaarstukken::partsInOrderWithTheirFigures()
{
    StatementTestBooks books;
    bookYear(books);
    QTextDocument notes;
    notes.setPlainText(QStringLiteral("De contributie is in 2024 niet verhoogd."));
    JaarstukkenDocument jaarstukken(books.data, books.settings);
    Result result;
    // On failure, build returns a null document and fills result with the error message.
    const auto document = jaarstukken.build(QStringLiteral("2024"), notes, &result);
    QVERIFY2(document, qPrintable(result.error));
    // With no budget stored, the two budget comparison parts are left out, so exactly these seven
    // parts appear.
    QCOMPARE(titlesOf(jaarstukken), (QStringList{"Voorblad", "Balans", "Staat van baten en lasten",
                                                 "Nog te ontvangen posten", "Nog te betalen posten",
                                                 "Toelichting", "Ondertekening"}));

    const ReportPage& cover = firstPageOf(*document, jaarstukken, "Voorblad");
    QVERIFY(cover.findText(QStringLiteral("Sportclub De Uil")));
    QVERIFY(cover.findText(QStringLiteral("Boekjaar 2024")));
    // The balance as the accounts stand: 1000 + 75 - 400 - 150 in the bank, 150 saved.
    const ReportPage& balance = firstPageOf(*document, jaarstukken, "Balans");
    // This balance includes the January 2025 posting. The reconciliation test leaves it out and
    // arrives at 450 instead.
    QCOMPARE(StatementTestBooks::lineOf(balance, balance.findText(QStringLiteral("Bank ING")))
                 .value(int(BalanceSheetReport::DebitLeft)),
             QStringLiteral("525.00"));
    QCOMPARE(StatementTestBooks::lineOf(balance, balance.findText(QStringLiteral("Spaarrekening")))
                 .value(int(BalanceSheetReport::DebitLeft)),
             QStringLiteral("150.00"));
    const ReportPage& receivables = firstPageOf(*document, jaarstukken, "Nog te ontvangen posten");
    QVERIFY(receivables.findText(QStringLiteral("sponsor Bakkerij")));
    // Each list holds only its own kind of open item.
    QVERIFY(!receivables.findText(QStringLiteral("drukwerk")));
    const ReportPage& payables = firstPageOf(*document, jaarstukken, "Nog te betalen posten");
    QVERIFY(payables.findText(QStringLiteral("drukwerk")));
    const ReportPage& notesPage = firstPageOf(*document, jaarstukken, "Toelichting");
    // The notes print as formatted text (a drawing), not as the empty notes' line.
    QVERIFY(!notesPage.itemsOfKind(PageItemKind::Picture).isEmpty());
    QVERIFY(!notesPage.findText(QStringLiteral("Geen toelichting.")));
    const ReportPage& signatures = firstPageOf(*document, jaarstukken, "Ondertekening");
    // Each officer signs once, and the audit committee line appears twice.
    for (const char* role : {"Voorzitter", "Secretaris", "Penningmeester"})
        QCOMPARE(StatementTestBooks::count(signatures, QString::fromLatin1(role)), 1);
    QCOMPARE(StatementTestBooks::count(signatures, QStringLiteral("Lid kascommissie")), 2);
}

void TestJaarstukken::everyPageNumberedOnce()
{
    StatementTestBooks books;
    bookYear(books);
    // A budget for 2024 is stored so the comparison parts add their pages to the numbering too.
    storeBudget(books, QStringLiteral("2024"));
    QTextDocument notes;
    JaarstukkenDocument jaarstukken(books.data, books.settings);
    const auto document = jaarstukken.build(QStringLiteral("2024"), notes);
    QVERIFY(document);
    const int pages = document->pageCount();
    // The parts follow each other without gaps. The last part's first page plus its page count
    // equals the document's page count.
    QCOMPARE(pages, jaarstukken.parts().last().firstPage + jaarstukken.parts().last().pageCount);
    for (int i = 0; i < pages; ++i) {
        const ReportPage& page = document->page(i);
        // Pages are numbered from 1 across the whole book, and each page carries the book's
        // caption for its number exactly once.
        QCOMPARE(page.number(), i + 1);
        QCOMPARE(StatementTestBooks::count(page, ReportBook::pageCaption(i + 1, pages)), 1);
        // The parts' own numbering is switched off.
        QVERIFY2(!page.findText(QStringLiteral("Blad :")), qPrintable(QString::number(i + 1)));
        // Any other text starting with "Blad " must be that same caption, so none of the parts'
        // own page footers is left over.
        for (const PageItem* item : page.itemsOfKind(PageItemKind::Text))
            QVERIFY(!item->text.startsWith(QStringLiteral("Blad ")) ||
                    item->text == ReportBook::pageCaption(i + 1, pages));
    }
}

void TestJaarstukken::budgetOnlyWithABudgetOfTheYear_data()
{
    QTest::addColumn<QString>("budgetYear");
    QTest::addColumn<bool>("present");
    QTest::newRow("budget of the year") << "2024" << true;
    QTest::newRow("budget of another year") << "2025" << false;
    // An empty year means no budget record is stored at all.
    QTest::newRow("no budget") << "" << false;
}

void TestJaarstukken::budgetOnlyWithABudgetOfTheYear()
{
    QFETCH(QString, budgetYear);
    QFETCH(bool, present);
    StatementTestBooks books;
    bookYear(books);
    if (!budgetYear.isEmpty())
        storeBudget(books, budgetYear);
    QTextDocument notes;
    JaarstukkenDocument jaarstukken(books.data, books.settings);
    const auto document = jaarstukken.build(QStringLiteral("2024"), notes);
    QVERIFY(document);
    const QStringList titles = titlesOf(jaarstukken);
    QCOMPARE(titles.contains(QStringLiteral("Begroting en werkelijkheid: inkomsten")), present);
    QCOMPARE(titles.contains(QStringLiteral("Begroting en werkelijkheid: uitgaven")), present);
    if (present) {
        // The income comparison comes directly after the statement of income and expenses.
        QCOMPARE(titles.indexOf(QStringLiteral("Begroting en werkelijkheid: inkomsten")),
                 titles.indexOf(QStringLiteral("Staat van baten en lasten")) + 1);
        const ReportPage& income =
            firstPageOf(*document, jaarstukken, "Begroting en werkelijkheid: inkomsten");
        // The comparison page names the budget record stored for 2024.
        QVERIFY(income.findText(QStringLiteral("Begroting 2024")));
        QVERIFY(!income.findText(QString::fromLatin1(ProgressReport::NotBuiltText)));
    }
}

void TestJaarstukken::notesComeBackPerYear()
{
    QTemporaryDir dir;
    QTextDocument notes;
    notes.setPlainText(QStringLiteral("Toelichting één"));
    // Notes are saved per year under a directory. An empty error string means success.
    QCOMPARE(YearNotes::save(dir.path(), QStringLiteral("2024"), notes).error, QString());
    QTextDocument read;
    QCOMPARE(YearNotes::load(dir.path(), QStringLiteral("2024"), read).error, QString());
    // Compared after trimming, so only the text itself, not surrounding whitespace, must survive
    // the round trip.
    QCOMPARE(read.toPlainText().trimmed(), QStringLiteral("Toelichting één"));
    // The same QTextDocument is reused. Loading a year without saved notes is no error, and
    // isEmpty then shows that the 2024 text was cleared.
    QCOMPARE(YearNotes::load(dir.path(), QStringLiteral("2025"), read).error, QString());
    QVERIFY(read.isEmpty());
}

void TestJaarstukken::reconciliationSetsBooksBesideStatements()
{
    StatementTestBooks books;
    bookYear(books);
    FakeStatements statements;
    // Only the current account has a statement, closing at 440 on the last day of the year.
    statements.balances[101] = {440.0, QDate(2024, 12, 31)};
    const BankReconciliation figures =
        BankReconciliation::build(books.data, statements, QDate(2024, 12, 31));
    QVERIFY(figures.result);
    // One line per bank account, 101 first and 102 second.
    QCOMPARE(figures.lines.size(), 2);
    const BankReconciliationLine& bank = figures.lines.at(0);
    QCOMPARE(bank.account, 101);
    QCOMPARE(bank.name, QStringLiteral("Bank ING"));
    // The 75 booked in January 2025 is not part of the year.
    QCOMPARE(bank.ledgerBalance.toEuros(), 450.0);
    QVERIFY(bank.statement);
    QCOMPARE(bank.statement->closingBalance, 440.0);
    // The difference is the statement minus the books: 440 − 450 = −10.
    QCOMPARE(bank.difference().toEuros(), -10.0);
    const BankReconciliationLine& savings = figures.lines.at(1);
    QCOMPARE(savings.account, 102);
    QCOMPARE(savings.ledgerBalance.toEuros(), 150.0);
    QVERIFY(!savings.statement);
    // Without a statement the difference is zero, not the whole ledger balance.
    QCOMPARE(savings.difference().toEuros(), 0.0);
}

void TestJaarstukken::reconciliationPageSaysWhenNoStatement()
{
    StatementTestBooks books;
    bookYear(books);
    FakeStatements statements;
    statements.balances[101] = {440.0, QDate(2024, 12, 31)};
    const auto figures = BankReconciliation::build(books.data, statements, QDate(2024, 12, 31));
    // The page is built straight from the figures, outside a full build of the accounts.
    auto report = JaarstukkenPages::reconciliation(books.settings, QStringLiteral("2024"), figures);
    const auto document = report->generate();
    QVERIFY(document);
    const ReportPage& page = document->page(0);
    const auto bank = StatementTestBooks::lineOf(page, page.findText(QStringLiteral("Bank ING")));
    // The bank line carries the book balance, the statement balance and the difference, each in
    // currency format.
    QVERIFY(bank.values().contains(AmountFormat::currency(450.0)));
    QVERIFY(bank.values().contains(AmountFormat::currency(440.0)));
    QVERIFY(bank.values().contains(AmountFormat::currency(-10.0)));
    const auto savings =
        StatementTestBooks::lineOf(page, page.findText(QStringLiteral("Spaarrekening")));
    // The savings account has no statement, and its line must say so.
    QVERIFY(savings.values().contains(QStringLiteral("geen afschrift ingelezen")));
}

void TestJaarstukken::folderHoldsEveryPaper()
{
    StatementTestBooks books;
    bookYear(books);
    QTemporaryDir target;
    QTextDocument notes;
    // With no statement balances at all, writing the folder must still succeed.
    NoStatementBalances none;
    AuditCommitteeFolder folder(books.data, books.settings, none);
    // The kascommissie subdirectory does not yet exist in the fresh temporary directory; the
    // folder is written there.
    const Result result = folder.write(target.path() + "/kascommissie", "2024", notes);
    QVERIFY2(result, qPrintable(result.error));
    const QStringList names = AuditCommitteeFolder::fileNames("2024");
    // written() lists exactly the files fileNames names, in the same order, and each file must be
    // non-empty.
    QCOMPARE(folder.written(), names);
    for (const QString& name : names)
        QVERIFY2(QFileInfo(target.path() + "/kascommissie/" + name).size() > 0, qPrintable(name));
    QFile journal(target.path() + "/kascommissie/Journaal 2024.csv");
    QVERIFY(journal.open(QIODevice::ReadOnly));
    // The CSV files use CRLF line ends, semicolons between fields, dd-MM-yyyy dates and a decimal
    // comma, even though init set a decimal point for the printed reports.
    const QStringList lines = QString::fromUtf8(journal.readAll()).split("\r\n");
    QVERIFY(lines.at(0).endsWith(QStringLiteral("JrNr;Datum;Omschrijving;Van rekening;Van;"
                                                "Naar rekening;Naar;Bedrag")));
    // The first data row is the contribution of 5 January: journal number 1, from account 701 to
    // bank 101, worth 1000.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("1;05-01-2024;contributie;701;")),
             qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith(QStringLiteral(";101;Bank ING;1000,00")));
    QFile items(target.path() + "/kascommissie/Openstaande posten 2024.csv");
    QVERIFY(items.open(QIODevice::ReadOnly));
    const QString itemText = QString::fromUtf8(items.readAll());
    QVERIFY(itemText.contains(QStringLiteral("Te ontvangen;01-12-2024;sponsor Bakkerij;250,00")));
    // Each open item row starts with its kind, followed by date, description and amount.
    QVERIFY(itemText.contains(QStringLiteral("Te betalen;02-12-2024;drukwerk;60,00")));
}

void TestJaarstukken::closingDateFollowsTheBookYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QDate>("closing");
    // A year named by its first year ends one day before the next start. Starting in July 2024,
    // for example, it closes on 30 June 2025.
    QTest::newRow("calendar year") << "2024" << 1 << QDate(2024, 12, 31);
    QTest::newRow("from July") << "2024" << 7 << QDate(2025, 6, 30);
    // A start month of 0 is taken as January.
    QTest::newRow("month not set") << "2024" << 0 << QDate(2024, 12, 31);
    // A year that is not a number gives an invalid date.
    QTest::newRow("no year") << "abc" << 1 << QDate();
}

void TestJaarstukken::closingDateFollowsTheBookYear()
{
    QFETCH(QString, year);
    QFETCH(int, startMonth);
    QFETCH(QDate, closing);
    QCOMPARE(YearClosingDate::of(year, startMonth), closing);
}

QTEST_MAIN(TestJaarstukken)
#include "test_jaarstukken.moc"
