/*
 * Checks the budget code against a temporary administration or hand-built figures: lines computed
 * from the account book, totals with shortfall or surplus, storing and loading figures in the
 * budget table, the print sheet, and the comparison of budget with actual amounts. BudgetLines
 * holds a label and an actual amount per line, and BudgetFigures holds the budgeted amounts under
 * the same indexes. The print sheet and the comparison combine the two by index. The account
 * helpers change the account table, so they must run before lines() reads the account book.
 */
#include <QTest>

#include "core/amount_format.h"
#include "core/books/account_book.h"
#include "core/budget/budget_comparison.h"
#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"
#include "core/budget/budget_print_sheet.h"
#include "core/budget/budget_totals.h"
#include "support/temp_administration.h"

// The budget's lines, totals, storage, print sheet and its comparison with the books.
class TestBudget : public QObject
{
    Q_OBJECT

    static void setSaldo(TempAdministration& adm, int account, double saldo)
    {
        Table& r = adm.data.rekeningtabel;
        // Every step is wrapped in QVERIFY, so an account that is not found, or an edit or post
        // that is refused, fails the test at that step. Positioning, edit, setValue and post must
        // come in this order for the new saldo to be written.
        QVERIFY(r.findNearest(account));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("saldo", saldo));
        QVERIFY(r.post());
    }
    static void setName(TempAdministration& adm, int account, const QString& name)
    {
        Table& r = adm.data.rekeningtabel;
        // The same edit sequence as setSaldo, here writing the account's Naam field, which the
        // budget lines use as their label.
        QVERIFY(r.findNearest(account));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("Naam", name));
        QVERIFY(r.post());
    }
    static BudgetLines lines(TempAdministration& adm)
    {
        // Reads the account book from the current table contents, so any setSaldo or setName meant
        // to count must be called before this.
        return BudgetLines::compute(AccountBook::read(adm.data));
    }

private slots:
    // Runs once before all tests and turns off the Dutch amount style, so the expected texts below
    // use a comma for thousands and a point for decimals, as in 1,000.00.
    void initTestCase() { AmountFormat::setDutchAmounts(false); }
    void linesFollowTheAccounts();
    void totals_data();
    void totals();
    void storeLeavesTheUnusedFieldsAlone();
    void printLeavesOutZeroAndNegativeLines();
    void printResultLines();
    void comparisonRows_data();
    void comparisonRows();
    void comparisonLeavesOutEmptyLinesAndClosesUp();
    void chartPlacementFollowsTheRows();
};

void TestBudget::linesFollowTheAccounts()
{
    TempAdministration adm;
    // Account 701 holds -1000 yet its income line shows 1000, so income balances appear with their
    // sign turned.
    setSaldo(adm, 701, -1000);
    setSaldo(adm, 401, 400);
    setSaldo(adm, 490, 75);
    // A 31-character name comes out as its first 30 characters in the label.
    setName(adm, 702, QStringLiteral("1234567890123456789012345678901"));
    setName(adm, 490, QStringLiteral("Totaal afschrijving"));
    const BudgetLines l = lines(adm);
    // The line counts are fixed at 33 income and 34 expense lines, whether or not an account has a
    // balance.
    QCOMPARE(l.income.size(), 33);
    QCOMPARE(l.expenses.size(), 34);
    QCOMPARE(l.income.at(0).value, 1000.0);
    QCOMPARE(l.income.at(1).label, QStringLiteral("123456789012345678901234567890"));
    QCOMPARE(l.expenses.at(0).value, 400.0);
    // The last expense line carries the fixed depreciation label rather than account 490's own
    // name, with 490's balance as its value.
    QCOMPARE(l.expenses.at(33).label, QStringLiteral("Afschrijvingen"));
    QCOMPARE(l.expenses.at(33).value, 75.0);
}

// The total is the larger of income and expense. Shortfall is filled only when expense exceeds
// income, and surplus shows 0.00 when there is none. For example, 100 against 150 gives a total of
// 150.00, a shortfall of 50.00 and a surplus of 0.00.
void TestBudget::totals_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expense");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shortfall");
    QTest::addColumn<QString>("surplus");
    QTest::newRow("surplus") << 1000.0 << 400.0 << "1,000.00"
                             << ""
                             << "600.00";
    QTest::newRow("shortfall") << 100.0 << 150.0 << "150.00"
                               << "50.00"
                               << "0.00";
    QTest::newRow("equal") << 200.0 << 200.0 << "200.00"
                           << ""
                           << "0.00";
    QTest::newRow("nothing") << 0.0 << 0.0 << "0.00"
                             << ""
                             << "0.00";
}

void TestBudget::totals()
{
    QFETCH(double, income);
    QFETCH(double, expense);
    BudgetFigures figures;
    // Each amount sits in a single slot, one of the income lines and the last expense line, and
    // the expected texts show it reaches the totals from there.
    figures.income[3] = income;
    figures.expenses[33] = expense;
    const BudgetTotals t = BudgetTotals::UpdateBudgetTotals(figures);
    QTEST(t.totalText(), "total");
    QTEST(t.shortfallText(), "shortfall");
    QTEST(t.surplusText(), "surplus");
}

void TestBudget::storeLeavesTheUnusedFieldsAlone()
{
    TempAdministration adm;
    Table& b = adm.data.begrotingtabel;
    QVERIFY(b.append());
    // The fields ink34 and uit35 lie beyond the 33 income and 34 expense fields the figures cover,
    // and they must come through a store untouched.
    QVERIFY(b.setValue("jaar", "2025"));
    QVERIFY(b.setValue("ink34", 777.0));
    QVERIFY(b.setValue("uit35", 888.0));
    QVERIFY(b.setValue("ink01", 5.0));
    QVERIFY(b.post());
    // load puts ink01 into income[0], so the field names count from 1.
    const BudgetFigures loaded = BudgetFigures::load(b);
    QCOMPARE(loaded.income.size(), 33);
    QCOMPARE(loaded.income.at(0), 5.0);
    // A fresh set is zero except for the two slots below. Storing it writes 0 over ink01,
    // income[32] into ink33 and expenses[33] into uit34.
    BudgetFigures figures;
    figures.income[32] = 12.5;
    figures.expenses[33] = 3.0;
    QVERIFY(figures.store(b));
    // refresh and first read the record back from the table, so the checks see what store wrote.
    QVERIFY(b.refresh());
    QVERIFY(b.first());
    QCOMPARE(b.asFloat("ink01"), 0.0);
    QCOMPARE(b.asFloat("ink33"), 12.5);
    QCOMPARE(b.asFloat("uit34"), 3.0);
    QCOMPARE(b.asFloat("ink34"), 777.0);
    QCOMPARE(b.asFloat("uit35"), 888.0);
}

void TestBudget::printLeavesOutZeroAndNegativeLines()
{
    BudgetLines l;
    for (int k = 1; k <= 33; ++k)
        l.income.append({QStringLiteral("i%1").arg(k), 0});
    for (int k = 1; k <= 34; ++k)
        l.expenses.append({QStringLiteral("u%1").arg(k), 0});
    BudgetFigures f;
    // Of 10, 0, -5 and 20, only the positive amounts make a print line, and each keeps the label
    // of its own index, so i1 and i4 remain.
    f.income[0] = 10;
    f.income[1] = 0;
    f.income[2] = -5;
    f.income[3] = 20;
    const BudgetPrintSheet sheet = BudgetPrintSheet::build(l, f);
    QCOMPARE(sheet.income.size(), 2);
    QCOMPARE(sheet.income.at(0).label, QStringLiteral("i1"));
    QCOMPARE(sheet.income.at(1).label, QStringLiteral("i4"));
    // Every expense figure is zero, so no expense line is printed at all.
    QVERIFY(sheet.expenses.isEmpty());
}

void TestBudget::printResultLines()
{
    BudgetLines l;
    BudgetFigures f;
    // With income 100 and expense 150, the difference of 50 is the income result, the expense
    // result stays empty, and the total is the larger amount. The lines are empty here, which the
    // results do not need.
    f.income[0] = 100;
    f.expenses[0] = 150;
    BudgetPrintSheet sheet = BudgetPrintSheet::build(l, f);
    QCOMPARE(sheet.incomeResult, QStringLiteral("50.00"));
    QVERIFY(sheet.expenseResult.isEmpty());
    QCOMPARE(sheet.total, AmountFormat::currency(150));
    // Raising income to 400 moves the result to the expense side: 400 - 150 = 250, and the total
    // becomes 400.
    f.income[0] = 400;
    sheet = BudgetPrintSheet::build(l, f);
    QVERIFY(sheet.incomeResult.isEmpty());
    QCOMPARE(sheet.expenseResult, QStringLiteral("250.00"));
    QCOMPARE(sheet.total, AmountFormat::currency(400));
}

void TestBudget::comparisonRows_data()
{
    // more holds actual minus budget when actual reaches the budget, and less holds budget minus
    // actual otherwise; the other column stays empty. For example, 500 budgeted against 350 actual
    // gives less 150.00, and equal amounts give more 0.00.
    QTest::addColumn<double>("budget");
    QTest::addColumn<double>("actual");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("less");
    QTest::newRow("nothing budgeted") << 0.0 << 1000.0 << "1,000.00"
                                      << "";
    QTest::newRow("less than budgeted") << 500.0 << 350.0 << ""
                                        << "150.00";
    QTest::newRow("as budgeted") << 250.0 << 250.0 << "0.00"
                                 << "";
}

void TestBudget::comparisonRows()
{
    QFETCH(double, budget);
    QFETCH(double, actual);
    BudgetLines l;
    for (int k = 1; k <= 33; ++k)
        l.income.append({QStringLiteral("i%1").arg(k), k == 1 ? actual : 0.0});
    for (int k = 1; k <= 34; ++k)
        l.expenses.append({QStringLiteral("u%1").arg(k), 0.0});
    BudgetFigures f;
    f.income[0] = budget;
    const BudgetComparison c = BudgetComparison::build(l, f);
    QCOMPARE(c.income.size(), 1);
    QVERIFY(c.expenses.isEmpty());
    QCOMPARE(c.income.at(0).budgetText(), AmountFormat::format(budget));
    QCOMPARE(c.income.at(0).actualText(), AmountFormat::format(actual));
    QTEST(c.income.at(0).moreText(), "more");
    QTEST(c.income.at(0).lessText(), "less");
}

void TestBudget::comparisonLeavesOutEmptyLinesAndClosesUp()
{
    TempAdministration adm;
    // Account 401 has only an actual amount and 490 has both. Every other expense line is zero on
    // both sides and left out, so the three remaining rows follow each other directly.
    setSaldo(adm, 401, 100);
    setSaldo(adm, 490, 30);
    BudgetFigures f;
    f.expenses[2] = 40;  // 403: budget only
    f.expenses[33] = 25; // depreciation
    const BudgetComparison c = BudgetComparison::build(lines(adm), f);
    QCOMPARE(c.expenses.size(), 3);
    QCOMPARE(c.expenses.at(0).actual, 100.0);
    QCOMPARE(c.expenses.at(1).budget, 40.0);
    QCOMPARE(c.expenses.at(1).lessText(), QStringLiteral("40.00"));
    QCOMPARE(c.expenses.at(2).name, QStringLiteral("Afschrijvingen"));
    // For depreciation, 30 actual against 25 budgeted gives 5.00 in the more column.
    QCOMPARE(c.expenses.at(2).moreText(), QStringLiteral("5.00"));
}

void TestBudget::chartPlacementFollowsTheRows()
{
    // These pin the chart placement at both ends: a full list of 33 income rows and an empty
    // expense list.
    QCOMPARE(BudgetComparison::incomeChartTop(33), 460);
    QCOMPARE(BudgetComparison::incomeChartHeight(33), 362);
    QCOMPARE(BudgetComparison::expenseChartTop(0), 131);
    QCOMPARE(BudgetComparison::expenseChartHeight(0), 702);
}

QTEST_MAIN(TestBudget)
#include "test_budget.moc"
