/*
 * Checks the chart figures: IncomeExpenseBars turns the balances of income and expense accounts
 * into labelled bars, and MonthlyFigures sums income and expense journal lines per month of the
 * book year with running means. Most tests set balances or post entries in a temporary
 * administration and read the figures back, while one fills an AccountBook in memory and calls
 * compute directly. Bar labels are account names cut to 30 characters, which nameOf copies so that
 * the tests can compare with them.
 */
#include <QTest>

#include "core/books/account_book.h"
#include "core/books/income_expense_bars.h"
#include "core/books/monthly_figures.h"
#include "core/ledger/ledger.h"
#include "support/temp_administration.h"

// The figures behind "Grafiek 1" (account balances as bars) and "Grafiek 2" (months).
class TestBooksChartFigures : public QObject
{
    Q_OBJECT

    static void setSaldo(TempAdministration& adm, int account, double saldo)
    {
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(account));
        // findNearest may land on a neighbouring account, so the number is checked before the
        // balance is overwritten.
        QCOMPARE(r.asInteger("Nummer"), account);
        QVERIFY(r.edit());
        QVERIFY(r.setValue("saldo", saldo));
        QVERIFY(r.post());
    }
    static QStringList texts(const QList<ChartPoint>& points)
    {
        QStringList t;
        for (const ChartPoint& p : points)
            t << QStringLiteral("%1=%2").arg(p.label).arg(p.value);
        return t;
    }
    static QString nameOf(TempAdministration& adm, int account)
    {
        // The bar labels are cut to 30 characters, so the expected name is cut the same way.
        return AccountBook::read(adm.data).Naam(account).left(30);
    }

private slots:
    void barsLeaveOutExactlyZero_data();
    void barsLeaveOutExactlyZero();
    void everyAccountGivesItsBarInOrder();
    void depreciationBarIsTheFirstAccountFrom470();
    void monthLabelsStartAfterTheBookYearStartMonth_data();
    void monthLabelsStartAfterTheBookYearStartMonth();
    void monthsSumIncomeAndExpensesOnly();
    void emptyJournalLabelsTheGivenYear();
};

void TestBooksChartFigures::barsLeaveOutExactlyZero_data()
{
    QTest::addColumn<double>("saldo");
    QTest::addColumn<int>("bars");
    QTest::addColumn<double>("value");
    // Only an exact zero drops the bar, while -0.001 still gives one. An income balance is shown
    // with its sign flipped, so -500 gives a bar of 500 and a debit of 50 gives -50.
    QTest::newRow("exactly 0") << 0.0 << 0 << 0.0;
    QTest::newRow("0.001") << -0.001 << 1 << 0.001;
    QTest::newRow("income -500") << -500.0 << 1 << 500.0;
    QTest::newRow("debit 50 stays negative") << 50.0 << 1 << -50.0;
}

void TestBooksChartFigures::barsLeaveOutExactlyZero()
{
    QFETCH(double, saldo);
    QFETCH(int, bars);
    QFETCH(double, value);
    TempAdministration adm;
    setSaldo(adm, 701, saldo);
    const IncomeExpenseBars figures = IncomeExpenseBars::read(adm.data);
    QVERIFY(figures.result.ok);
    QCOMPARE(figures.income.size(), bars);
    QVERIFY(figures.expenses.isEmpty());
    if (bars) {
        QCOMPARE(figures.income.first().label, nameOf(adm, 701));
        QCOMPARE(figures.income.first().value, value);
    }
}

void TestBooksChartFigures::everyAccountGivesItsBarInOrder()
{
    AccountBook book;
    // Every account from 1 to 999 gets a balance of 1.0 and a name longer than 30 characters, so
    // the sizes show how many bars each list has at most, and the labels show the cut.
    for (int n = 1; n <= 999; ++n)
        book.set({n, QStringLiteral("Rekening %1 met een heel erg lange naam").arg(n), 1.0, false});
    const IncomeExpenseBars bars = IncomeExpenseBars::compute(book);
    QCOMPARE(bars.income.size(), IncomeExpenseBars::IncomeLines);
    QCOMPARE(bars.expenses.size(), IncomeExpenseBars::ExpenseLines);
    // The label is exactly 30 characters and keeps its trailing space.
    QCOMPARE(bars.income.first().label, QStringLiteral("Rekening 701 met een heel erg "));
    // Index 5 holds account 711, not 706, so the income bars follow a fixed list of accounts
    // rather than every number in the 700s.
    QCOMPARE(bars.income.at(5).label.left(12), QStringLiteral("Rekening 711"));
    QCOMPARE(bars.income.last().label.left(12), QStringLiteral("Rekening 763"));
    QCOMPARE(bars.income.first().value, -1.0);
    QCOMPARE(bars.expenses.at(32).label.left(12), QStringLiteral("Rekening 463"));
    // The last expense bar has the fixed label "Afschrijvingen" rather than an account name.
    QCOMPARE(bars.expenses.last().label, QStringLiteral("Afschrijvingen"));
}

void TestBooksChartFigures::depreciationBarIsTheFirstAccountFrom470()
{
    TempAdministration adm;
    // 490 is the only account from 470 up with a balance, so its 120 becomes the depreciation bar.
    // Expense 401 keeps its sign and gives 40.
    setSaldo(adm, 490, 120);
    setSaldo(adm, 401, 40);
    const IncomeExpenseBars bars = IncomeExpenseBars::read(adm.data);
    QCOMPARE(texts(bars.expenses), (QStringList{nameOf(adm, 401) + "=40", "Afschrijvingen=120"}));
}

void TestBooksChartFigures::monthLabelsStartAfterTheBookYearStartMonth_data()
{
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QStringList>("labels");
    // startMonth counts the months before the book year, so 6 makes the labels begin in July. The
    // year comes from the journal's 2024 entry, not from the 1999 passed in.
    QTest::newRow("July") << 6 << QStringList{"jul 2024", "aug 2024", "sep 2024", "okt 2024",
                                              "nov 2024", "dec 2024", "jan 2025", "feb 2025",
                                              "mrt 2025", "apr 2025", "mei 2025", "jun 2025"};
    QTest::newRow("January") << 0 << QStringList{"jan 2024", "feb 2024", "mrt 2024", "apr 2024",
                                                 "mei 2024", "jun 2024", "jul 2024", "aug 2024",
                                                 "sep 2024", "okt 2024", "nov 2024", "dec 2024"};
}

void TestBooksChartFigures::monthLabelsStartAfterTheBookYearStartMonth()
{
    QFETCH(int, startMonth);
    QFETCH(QStringList, labels);
    TempAdministration adm;
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 9, 1), 10));
    const MonthlyFigures figures = MonthlyFigures::read(adm.data, startMonth, 1999);
    QVERIFY(figures.result.ok);
    QCOMPARE(figures.labels, labels);
}

void TestBooksChartFigures::monthsSumIncomeAndExpensesOnly()
{
    TempAdministration adm;
    Ledger& l = adm.ledger;
    QVERIFY(l.PostJournalEntry(701, 101, "contributie", QDate(2024, 7, 3), 100));
    QVERIFY(l.PostJournalEntry(763, 101, "rente, ander jaar", QDate(2025, 7, 20), 20));
    QVERIFY(l.PostJournalEntry(101, 401, "huur", QDate(2024, 8, 1), 60));
    QVERIFY(l.PostJournalEntry(131, 491, "afschrijving", QDate(2024, 8, 31), 12));
    QVERIFY(l.PostJournalEntry(101, 111, "naar de kas", QDate(2024, 7, 10), 500));
    const MonthlyFigures f = MonthlyFigures::read(adm.data, 6, 1999);
    // July sums both years (100 in 2024 and 20 in 2025), while the transfer from 101 to 111 is
    // neither income nor expense.
    QCOMPARE(f.income[0], 120.0);  // July, both years
    QCOMPARE(f.expenses[0], 0.0);  // the cross posting counts nowhere
    QCOMPARE(f.expenses[1], 72.0); // August: rent and depreciation
    QCOMPARE(f.incomeMean[0], 120.0);
    // The means are running means over the months so far: 120/1 = 120 in July, (120 + 0)/2 = 60 in
    // August, (0 + 72)/2 = 36 for August's expenses and 120/12 = 10 after the twelfth month.
    QCOMPARE(f.incomeMean[1], 60.0);
    QCOMPARE(f.expenseMean[1], 36.0);
    QCOMPARE(f.incomeMean[11], 10.0);
    // The yearly means divide the year's totals by 12: 120/12 = 10 and 72/12 = 6.
    QCOMPARE(f.yearlyIncomeMean, 10.0);
    QCOMPARE(f.yearlyExpenseMean, 6.0);
}

void TestBooksChartFigures::emptyJournalLabelsTheGivenYear()
{
    TempAdministration adm;
    // With no journal lines there is no year to take, so the labels use the 2031 passed in.
    const MonthlyFigures f = MonthlyFigures::read(adm.data, 0, 2031);
    QCOMPARE(f.labels.first(), QStringLiteral("jan 2031"));
    QCOMPARE(f.labels.last(), QStringLiteral("dec 2031"));
    QCOMPARE(f.yearlyIncomeMean, 0.0);
    for (double v : f.income)
        QCOMPARE(v, 0.0);
}

QTEST_GUILESS_MAIN(TestBooksChartFigures)
#include "test_books_chart_figures.moc"
