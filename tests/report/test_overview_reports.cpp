/*
 * Checks what the account mutations print, the open items print and the two chart reports put on
 * their pages, and how the chart scale rounds its range. Each test fills StatementTestBooks
 * through the ledger, a table or set account balances, lets a report generate its ReportDocument,
 * and then looks for texts, totals or picture items. texts gathers the strings of all pages, so a
 * check does not depend on where a page break falls. keep may write a PDF as a side effect, and
 * addItem adds one row with date, description and amount to an open items table.
 */
#include "core/amount_format.h"
#include "core/books/account_mutations.h"
#include "core/ledger/ledger.h"
#include "report/chart/chart_painter.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"
#include "statement_test_books.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The prints of the account overview and the open items, and the two chart reports. With
// FONDIREX_REPORT_PDF_DIR set, each report is also saved there as a PDF to look at.
class TestOverviewReports : public QObject
{
    Q_OBJECT

    static QStringList texts(const ReportDocument& document)
    {
        // Pages are joined in order, so a text counts as printed if it appears on any page.
        QStringList all;
        for (const ReportPage& page : document.pages())
            all += page.textsInReadingOrder();
        return all;
    }
    static int pictures(const ReportPage& page)
    {
        // Counts only Picture items, the recorded vector drawings, so raster images placed on the
        // page do not count toward a chart.
        return int(page.itemsOfKind(PageItemKind::Picture).size());
    }
    static void keep(BandedReport& report, const QString& name)
    {
        const QString dir = qEnvironmentVariable("FONDIREX_REPORT_PDF_DIR");
        // With the variable unset or empty nothing is written; once it is set, a PDF that fails to
        // save fails the test.
        if (!dir.isEmpty())
            QVERIFY(report.saveAsPdf(dir + QLatin1Char('/') + name + QStringLiteral(".pdf")));
    }
    static void addItem(Table& items, const QDate& date, const QString& text, double amount)
    {
        // A failing QVERIFY returns only from this helper; the caller goes on, but the test is
        // already marked as failed.
        QVERIFY(items.append());
        QVERIFY(items.setValue("Datum", date));
        QVERIFY(items.setValue("Omschrijving", text));
        QVERIFY(items.setValue("Bedrag", amount));
        QVERIFY(items.post());
    }

private slots:
    void mutationsPrintTotalsTheListShown();
    void mutationsPrintBeforeAnyBuildSaysSo();
    void accountCaptionsRepeatOnEveryPage();
    void openItemsWithoutItemsPrintTheFrameAndZero();
    void openItemsPrintOnlyTheFilteredItems();
    void incomeExpenseChartDrawsBothChartsAsVectors();
    void monthlyChartShowsOnlyTheChosenSeries_data();
    void monthlyChartShowsOnlyTheChosenSeries();
    void scaleTakesRoundSteps_data();
    void scaleTakesRoundSteps();
};

void TestOverviewReports::mutationsPrintTotalsTheListShown()
{
    StatementTestBooks books;
    // 100 comes into the bank (101) and 30 goes out to 401, so the bank's list holds +100 and -30.
    QVERIFY(books.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 100));
    QVERIFY(books.ledger.PostJournalEntry(101, 401, "zaalhuur", QDate(2024, 3, 2), 30));
    // The mutations must be built before the report is made; the next test shows what prints
    // without that step.
    QVERIFY(AccountMutations(books.data).build(101));
    AccountMutationsReport report(books.data, books.settings);
    // The caption and the balance text are passed in, while the report works out its total from
    // the listed rows: 100 + (-30) = 70.
    report.setAccount(QStringLiteral("Bank"), AmountFormat::format(70));
    const auto document = report.generate();
    QVERIFY(document);
    keep(report, QStringLiteral("TQuickReport11"));
    const QStringList all = texts(*document);
    QCOMPARE(report.total().toEuros(), 70.0);
    QVERIFY(all.contains(AmountFormat::currency(70)));
    // The outgoing 30 is listed with a minus sign, as a mutation of the bank account.
    QVERIFY(all.contains(AmountFormat::format(-30)));
    QVERIFY(all.contains(QStringLiteral("Totaaltelling van de getoonde posten")));
    QVERIFY(all.contains(QStringLiteral("Overzicht mutaties rekeningen :")));
    QVERIFY(all.contains(QStringLiteral("Datum . . . .")));
    QVERIFY(all.contains(QStringLiteral("Bank")));
}

void TestOverviewReports::mutationsPrintBeforeAnyBuildSaysSo()
{
    StatementTestBooks books;
    // Nothing was built in this session, so the report prints a notice and a total of zero instead
    // of failing.
    AccountMutationsReport report(books.data, books.settings);
    const auto document = report.generate();
    QVERIFY(document);
    const QStringList all = texts(*document);
    QVERIFY(all.contains(QStringLiteral("In deze sessie is niets opgebouwd")));
    QVERIFY(all.contains(AmountFormat::currency(0)));
}

void TestOverviewReports::accountCaptionsRepeatOnEveryPage()
{
    StatementTestBooks books;
    for (int i = 0; i < 150; ++i)
        QVERIFY(books.ledger.PostJournalEntry(701, 101, QStringLiteral("regel %1").arg(i),
                                              QDate(2024, 1, 1), 1));
    QVERIFY(AccountMutations(books.data).build(101));
    AccountMutationsReport report(books.data, books.settings);
    report.setAccount(QStringLiteral("Bank"), AmountFormat::format(150));
    const auto document = report.generate();
    QVERIFY(document && document->pageCount() > 1);
    for (const ReportPage& page : document->pages()) {
        // Exactly one of each per page: the account captions repeat in every page's header and are
        // not limited to the first page.
        QCOMPARE(StatementTestBooks::count(page, QStringLiteral("Rekening naam :")), 1);
        QCOMPARE(StatementTestBooks::count(page, QStringLiteral("Saldo :")), 1);
    }
    QCOMPARE(report.total().toEuros(), 150.0);
}

void TestOverviewReports::openItemsWithoutItemsPrintTheFrameAndZero()
{
    StatementTestBooks books;
    // Over an empty receivables table the report still gives one page, with its headings, the club
    // name, the page label and a zero total.
    OpenItemsReport report(OpenItemsReport::Kind::Receivables, books.data.ontvangentabel,
                           books.settings);
    const auto document = report.generate();
    QVERIFY(document);
    QCOMPARE(document->pageCount(), 1);
    const QStringList all = texts(*document);
    for (const char* text :
         {"Overzicht nog te ontvangen posten van :", "Sportclub De Uil",
          "Overzicht openstaande posten", "Datum", "Omschrijving", "Bedrag", "Blad :"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), text);
    QVERIFY(all.contains(AmountFormat::currency(0)));
}

void TestOverviewReports::openItemsPrintOnlyTheFilteredItems()
{
    StatementTestBooks books;
    Table& items = books.data.betalentabel;
    // Only 120 and -20 match "huur" in two spellings, so the expected total is 120 + (-20) = 100
    // and the 45.5 for drukwerk is left out.
    addItem(items, QDate(2024, 2, 1), QStringLiteral("Zaalhuur februari"), 120);
    addItem(items, QDate(2024, 3, 1), QStringLiteral("drukwerk"), 45.5);
    addItem(items, QDate(2024, 4, 1), QStringLiteral("ZAALHUUR april"), -20);
    QVERIFY(BuildSearchFilter(items, 3, {"Datum", "Omschrijving", "Bedrag"}, {"", "huur", ""},
                              {"LIKE", "LIKE", "LIKE"}, true));
    OpenItemsReport report(OpenItemsReport::Kind::Payables, items, books.settings);
    const auto document = report.generate();
    QVERIFY(document);
    keep(report, QStringLiteral("TQuickReport07"));
    const QStringList all = texts(*document);
    QVERIFY(all.contains(QStringLiteral("Overzicht nog te betalen posten van :")));
    QVERIFY(!all.contains(QStringLiteral("drukwerk")));
    // The total comes from the filtered rows, not from the whole table.
    QCOMPARE(report.total().toEuros(), 100.0);
    QVERIFY(all.contains(AmountFormat::currency(100)));
}

void TestOverviewReports::incomeExpenseChartDrawsBothChartsAsVectors()
{
    StatementTestBooks books;
    // Income is stored as credits (negative). 703 holds zero and the tiny 702 holds -0.001, which
    // tests which accounts still get a slice.
    books.setAccount(701, -500);
    books.setAccount(702, -0.001);
    books.setAccount(703, 0);
    books.setAccount(401, 40);
    books.setAccount(490, 120);
    IncomeExpenseChartReport report(books.data, books.settings);
    QVERIFY(report.fill());
    // Signs are flipped for the chart, the zero account is dropped and 0.001 is kept.
    QCOMPARE(report.incomeChart().series.first().values, (QList<double>{500, 0.001}));
    QCOMPARE(report.expenseChart().categories.last(), QStringLiteral("Afschrijvingen"));
    const auto document = report.generate();
    QVERIFY(document);
    keep(report, QStringLiteral("TQR1"));
    QCOMPARE(document->pageCount(), 1);
    // The income chart and the expense chart both land on the single page as vector pictures.
    QCOMPARE(pictures(document->page(0)), 2);
    QVERIFY(texts(*document).contains(QStringLiteral("Overzicht inkomsten/uitgaven van")));
}

void TestOverviewReports::monthlyChartShowsOnlyTheChosenSeries_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("means");
    QTest::addColumn<QStringList>("visible");
    // The bars flag controls inkomsten and uitgaven, the means flag controls the two gemid series,
    // and gi and gu are shown in every row.
    QTest::newRow("both") << true << true
                          << QStringList{"inkomsten",     "uitgaven", "gemid Inkomst",
                                         "gemid Uitgave", "gi",       "gu"};
    QTest::newRow("bars only") << true << false << QStringList{"inkomsten", "uitgaven", "gi", "gu"};
    QTest::newRow("neither") << false << false << QStringList{"gi", "gu"};
}

void TestOverviewReports::monthlyChartShowsOnlyTheChosenSeries()
{
    QFETCH(bool, bars);
    QFETCH(bool, means);
    QFETCH(QStringList, visible);
    StatementTestBooks books;
    // With this setting the test expects the months to start at jul 2024, the month of the first
    // posting.
    books.settings.options().BookYearStartMonth = 6;
    QVERIFY(books.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 7, 3), 100));
    QVERIFY(books.ledger.PostJournalEntry(101, 401, "huur", QDate(2024, 9, 3), 60));
    MonthlyChartReport report(books.data, books.settings);
    QVERIFY(report.fill(bars, means, 2030));
    QStringList shown;
    for (const ChartSeries& s : report.chart().series)
        if (s.visible)
            shown << s.name;
    QCOMPARE(shown, visible);
    QCOMPARE(report.chart().categories.first(), QStringLiteral("jul 2024"));
    // The fifth series is 100/12 ≈ 8.33 in each of twelve months: the one income of 100 spread
    // evenly over the year.
    QCOMPARE(report.chart().series.at(4).values, QList<double>(12, 100.0 / 12));
    const auto document = report.generate();
    QVERIFY(document);
    // One chart picture is drawn whichever series are hidden.
    QCOMPARE(pictures(document->page(0)), 1);
    if (bars && means)
        keep(report, QStringLiteral("TQuickReport14"));
}

void TestOverviewReports::scaleTakesRoundSteps_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("scaleLow");
    QTest::addColumn<double>("scaleHigh");
    QTest::addColumn<double>("step");
    // Each range is widened outward to multiples of a round step, giving a few steps in all:
    // 500/100 = 5 steps, and -50..1234 becomes -200..1400 in 8 steps of 200.
    QTest::newRow("0..500") << 0.0 << 500.0 << 0.0 << 500.0 << 100.0;
    QTest::newRow("-50..1234") << -50.0 << 1234.0 << -200.0 << 1400.0 << 200.0;
    // An empty range still gets a span of 0..1, so the axis never has zero height; a tiny range
    // like 0..0.001 gets a step of 0.0002.
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 1.0 << 0.2;
    QTest::newRow("0..0.001") << 0.0 << 0.001 << 0.0 << 0.001 << 0.0002;
}

void TestOverviewReports::scaleTakesRoundSteps()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, scaleLow);
    QFETCH(double, scaleHigh);
    QFETCH(double, step);
    const ChartPainter::Scale scale = ChartPainter::scaleFor(low, high);
    // Compared with a tolerance because steps such as 0.2 and 0.0002 have no exact binary value.
    QVERIFY(qAbs(scale.low - scaleLow) < 1e-9);
    QVERIFY(qAbs(scale.high - scaleHigh) < 1e-9);
    QVERIFY(qAbs(scale.step - step) < 1e-12);
}

QTEST_MAIN(TestOverviewReports)
#include "test_overview_reports.moc"
