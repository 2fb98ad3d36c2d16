/*
 * Drives the budget window and the budget comparison window through the main window's buttons,
 * setting account balances and stored budget rows through the fixture, typing amounts and clicking
 * buttons. Results are read from labels, the stored budget table, the ProgressReport objects found
 * by name and the chart data behind the windows. init gives every test a fresh fixture and
 * installs the report preview dialog, so a print builds a document that can be inspected. Any
 * click that opens a print preview is preceded by closeNextPreview, so the modal preview closes
 * itself. keep saves screenshots only when the screenshot folder variable is set, and has no
 * effect otherwise.
 */
#include "test_setup_fixture.h"

#include "core/books/account_book.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/budget/budget_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/widgets/chart_view.h"
#include "report/definitions/budget_report.h"
#include "report/definitions/progress_report.h"
#include "report/page_painter.h"
#include "report/report_document.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace {
// The zero-delay timer fires only once the event loop runs, which is inside the modal preview's
// own loop after the click opens it, so the preview is rejected and the click returns.
void closeNextPreview()
{
    QTimer::singleShot(0, [] {
        // If the active modal widget is not a print preview, the cast gives null and nothing is
        // closed.
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Pads the line number to two digits, so boxName("ink", 3) gives "ink03".
QString boxName(const char* prefix, int line)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(line, 2, 10, QLatin1Char('0'));
}

QString text(QWidget* window, const QString& name)
{
    return window->findChild<QLabel*>(name)->text();
}

// With FONDIREX_SCREENSHOT_DIR set, the window and the first page of a print are saved there.
void keep(Shell& shell, const BandedReport* report, const QString& name)
{
    // Without the variable nothing is saved, so normal runs write no files.
    const QString dir = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    if (!report) {
        // Without a report, the main frame is shown at 1366 by 720 and grabbed after one pass of
        // the event loop.
        shell.frame().resize(1366, 720);
        QCoreApplication::processEvents();
        shell.frame().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        return;
    }
    const auto document = report->lastDocument();
    // Four pixels per page unit give an image of 840 by 1188 pixels for the first page.
    const double scale = 4;
    QImage image(QSize(210 * scale, 297 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only page 0 of the report's last built document is painted.
    PagePainter::paint(painter, *document, document->page(0), scale);
    painter.end();
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

// The budget window and the comparison window, used through the main window's buttons.
class TestBudgetWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void takeOverGivesTotalsAndSurplus();
    void shortfallShowsWithZeroSurplus();
    void storeTakesTheLastRecompute();
    void loadAndStoreLeaveTheUnusedFieldsAlone();
    void printLeavesOutZeroAndNegativeLinesAndCutsNames();
    void comparisonRows_data();
    void comparisonRows();
    void comparisonClosesUpAndComparesDepreciation();
    void progressReportBeforeTheFirstBuild();
    void looksApplyToAllFourCharts();
    void lastYearsActualsBesideTheBudget_data();
    void lastYearsActualsBesideTheBudget();

private:
    // Rebuilt in init, so each test starts from the fixture's own books.
    std::unique_ptr<SetupFixture> m_fixture;
    Shell& shell() { return *m_fixture->shell; }
    BudgetWindow* openBudget() { return m_fixture->open<BudgetWindow>("budgetButton"); }
    BudgetComparisonWindow* openComparison()
    {
        return m_fixture->open<BudgetComparisonWindow>("budgetProgressButton");
    }
    void addBudget(const QString& year, const QMap<QString, double>& amounts);
    // Finds a report by its object name anywhere in the shell, for example "TQuickReport15" for
    // income and "TQuickReport16" for expenses.
    ProgressReport* progress(const char* name)
    {
        return shell().find<ProgressReport>(QLatin1String(name));
    }
};

void TestBudgetWindows::init()
{
    m_fixture = std::make_unique<SetupFixture>();
    ReportPreviewDialog::install(m_fixture->dialogs);
}

// Appends one budget row for a year, described as "Begroting" plus the year, with the given
// amounts stored under their field names such as "ink01".
void TestBudgetWindows::addBudget(const QString& year, const QMap<QString, double>& amounts)
{
    Table& b = m_fixture->data().begrotingtabel;
    QVERIFY(b.append());
    QVERIFY(b.setValue("jaar", year));
    QVERIFY(b.setValue("Omschrijving", QStringLiteral("Begroting ") + year));
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        QVERIFY(b.setValue(it.key(), it.value()));
    QVERIFY(b.post());
}

void TestBudgetWindows::takeOverGivesTotalsAndSurplus()
{
    // Income account 701 at −1000 and expense account 401 at 400 give income of 1000 and costs of
    // 400.
    m_fixture->setBalance(701, -1000);
    m_fixture->setBalance(401, 400);
    auto* window = openBudget();
    QVERIFY(window);
    SetupFixture::click(window, "BitBtn1");
    SetupFixture::click(window, "BitBtn2");
    // Both totals are 1000 because the surplus of 1000 − 400 = 600 is placed on the expense side,
    // and the income-side balance stays empty.
    QCOMPARE(text(window, "inkTotaal"), QStringLiteral("1,000.00"));
    QCOMPARE(text(window, "uitTotaal"), QStringLiteral("1,000.00"));
    QCOMPARE(text(window, "uitSaldo"), QStringLiteral("600.00"));
    QCOMPARE(text(window, "inkSaldo"), QString());
    keep(shell(), nullptr, QStringLiteral("budget_window"));
}

void TestBudgetWindows::shortfallShowsWithZeroSurplus()
{
    auto* window = openBudget();
    // Income of 100 against costs of 150 gives a shortfall of 50, shown on the income side; both
    // totals become 150 and the surplus shows 0.00.
    SetupFixture::typeAmount(window, "ink02", QStringLiteral("100.00"));
    SetupFixture::typeAmount(window, "uit34", QStringLiteral("150.00"));
    SetupFixture::click(window, "SRColorButton2");
    QCOMPARE(text(window, "inkSaldo"), QStringLiteral("50.00"));
    QCOMPARE(text(window, "uitSaldo"), QStringLiteral("0.00"));
    QCOMPARE(text(window, "inkTotaal"), QStringLiteral("150.00"));
}

void TestBudgetWindows::storeTakesTheLastRecompute()
{
    addBudget(QStringLiteral("2025"), {});
    auto* window = openBudget();
    SetupFixture::typeAmount(window, "ink01", QStringLiteral("10.00"));
    // Only this recompute sets the figures that get stored; the 99.00 typed afterwards is not
    // recomputed, so the stored ink01 stays 10.
    SetupFixture::click(window, "SRColorButton3"); // recomputes and opens the panel
    SetupFixture::typeAmount(window, "ink01", QStringLiteral("99.00"));
    SetupFixture::click(window, "SRColorButton13");
    Table& b = m_fixture->data().begrotingtabel;
    QVERIFY(b.refresh());
    QVERIFY(b.first());
    QCOMPARE(b.asFloat("ink01"), 10.0);
    keep(shell(), nullptr, QStringLiteral("budget_panel"));
}

void TestBudgetWindows::loadAndStoreLeaveTheUnusedFieldsAlone()
{
    addBudget(QStringLiteral("2025"), {{"ink01", 12.0}, {"ink34", 500.0}, {"uit35", 7.0}});
    auto* window = openBudget();
    // The panel is opened and the stored 2025 budget loaded, which fills ink01 only with figures
    // the window uses.
    SetupFixture::click(window, "SRColorButton3");
    SetupFixture::click(window, "SRColorButton5");
    // The income total is 12 from ink01 alone; the 500 in ink34 does not count.
    QCOMPARE(window->workingFigures().incomeTotal().toEuros(), 12.0);
    QCOMPARE(text(window, "inkTotaal"), QStringLiteral("12.00"));
    SetupFixture::click(window, "SRColorButton13");
    Table& b = m_fixture->data().begrotingtabel;
    QVERIFY(b.refresh());
    QVERIFY(b.first());
    // Storing writes back the fields the window shows and leaves ink34 and uit35 at their stored
    // values.
    QCOMPARE(b.asFloat("ink34"), 500.0);
    QCOMPARE(b.asFloat("uit35"), 7.0);
    QCOMPARE(b.asFloat("ink01"), 12.0);
}

void TestBudgetWindows::printLeavesOutZeroAndNegativeLinesAndCutsNames()
{
    Table& accounts = m_fixture->data().rekeningtabel;
    QVERIFY(accounts.findNearest(703));
    QVERIFY(accounts.edit());
    // The new name has 33 characters; the window and the print show only its first 30, "…voorjaa".
    QVERIFY(accounts.setValue("Naam", QStringLiteral("Opbrengst van de grote voorjaarsm")));
    QVERIFY(accounts.post());
    addBudget(QStringLiteral("2026"), {});
    auto* window = openBudget();
    const QString cut = QStringLiteral("Opbrengst van de grote voorja");
    QCOMPARE(text(window, boxName("ink", 3) + QStringLiteral("Naam")), cut + QLatin1Char('a'));
    // Zero and negative lines are typed to check that the print leaves them out, so only ink03
    // remains as an income line.
    SetupFixture::typeAmount(window, "ink01", QStringLiteral("0"));
    SetupFixture::typeAmount(window, "ink02", QStringLiteral("-5.00"));
    SetupFixture::typeAmount(window, "ink03", QStringLiteral("250.00"));
    SetupFixture::typeAmount(window, "uit01", QStringLiteral("300.00"));
    closeNextPreview();
    SetupFixture::click(window, "SRColorButton1");
    auto* print = shell().find<BudgetReport>(QStringLiteral("TQuickReport09"));
    QVERIFY(print && print->lastDocument());
    QCOMPARE(print->contents().income.size(), 1);
    QCOMPARE(print->contents().income.at(0).label, cut + QLatin1Char('a'));
    const QStringList texts = print->lastDocument()->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(cut + QLatin1Char('a')));
    QVERIFY(texts.contains(QStringLiteral("Begroting 2026")));
    QVERIFY(texts.contains(QStringLiteral("Negatief Saldo (Tekort)")));
    // The −5.00 still counts in the totals: 300 − (0 − 5 + 250) = 55.00 shortfall.
    QVERIFY(
        texts.contains(QStringLiteral("55.00"))); // the negative line still counts in the totals
    QVERIFY(!texts.contains(QStringLiteral("-5.00")));
    keep(shell(), print, QStringLiteral("budget_print"));
}

void TestBudgetWindows::comparisonRows_data()
{
    // Each row sets account 701 to a negative balance, which is income, and stores a budget for
    // ink01; "more" and "less" are the expected difference texts.
    QTest::addColumn<double>("budget");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("less");
    // A budget of 0 against income of 1000 gives 1,000.00 more; 500 against 350 gives 150.00 less;
    // 80 against 80 shows 0.00 in the "more" column.
    QTest::newRow("all-zero budget") << 0.0 << -1000.0 << "1,000.00"
                                     << "";
    QTest::newRow("less than budgeted") << 500.0 << -350.0 << ""
                                        << "150.00";
    QTest::newRow("as budgeted") << 80.0 << -80.0 << "0.00"
                                 << "";
}

void TestBudgetWindows::comparisonRows()
{
    QFETCH(double, budget);
    QFETCH(double, saldo);
    m_fixture->setBalance(701, saldo);
    addBudget(QStringLiteral("2025"), {{"ink01", budget}});
    auto* window = openComparison();
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton2");
    ProgressReport* income = progress("TQuickReport15");
    QCOMPARE(income->rowCount(), 1);
    // Report rows are numbered from 1, so row(1) is the only income line.
    QCOMPARE(income->row(1).budgetText(), AmountFormat::format(budget));
    QTEST(income->row(1).moreText(), "more");
    QTEST(income->row(1).lessText(), "less");
    QCOMPARE(progress("TQuickReport16")->rowCount(), 0);
    QCOMPARE(window->incomeChart()->chart().categories.size(), 1);
    QCOMPARE(window->expenseChart()->chart().categories.size(), 0);
}

void TestBudgetWindows::comparisonClosesUpAndComparesDepreciation()
{
    m_fixture->setBalance(401, 100);
    m_fixture->setBalance(490, 60);
    addBudget(QStringLiteral("2025"), {{"uit03", 40.0}, {"uit34", 75.0}});
    auto* window = openComparison();
    SetupFixture::click(window, "SRColorButton2");
    ProgressReport* expenses = progress("TQuickReport16");
    // Three rows remain: 401 (100 actual), 403 (budget 40) and depreciation (actual 60 against
    // budget 75, so 15.00 less).
    QCOMPARE(expenses->rowCount(), 3);
    // 402 has neither a budget nor an actual amount and is dropped, so 403 moves up to row 2.
    QCOMPARE(expenses->row(2).budget, 40.0); // 402 (0/0) left out, 403 moved up
    QCOMPARE(expenses->row(3).name, QStringLiteral("Afschrijvingen"));
    QCOMPARE(expenses->row(3).actual, 60.0);
    QCOMPARE(expenses->row(3).lessText(), QStringLiteral("15.00"));
    QCOMPARE(window->expenseChart()->chart().categories.size(), 3);
    closeNextPreview();
    // Printing the expense report puts the table and the chart on one page.
    SetupFixture::click(window, "SRColorButton4");
    QVERIFY(expenses->lastDocument());
    QCOMPARE(expenses->lastDocument()->pageCount(), 1); // the chart fits below the table
    const QStringList texts = expenses->lastDocument()->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(QStringLiteral("Afschrijvingen")));
    QVERIFY(texts.contains(QStringLiteral("t.o.v. begroting van: ")));
    keep(shell(), expenses, QStringLiteral("progress_expenses"));
    SetupFixture::click(window, "SRColorButton3");
    keep(shell(), nullptr, QStringLiteral("comparison_window"));
}

void TestBudgetWindows::progressReportBeforeTheFirstBuild()
{
    auto* window = openComparison();
    closeNextPreview();
    SetupFixture::click(window, "SRColorButton1");
    ProgressReport* income = progress("TQuickReport15");
    QVERIFY(income->lastDocument());
    const QStringList texts = income->lastDocument()->page(0).textsInReadingOrder();
    // Printing before SRColorButton2 has built the report gives a page with the not-built text and
    // the column headings.
    QVERIFY(texts.contains(QString::fromLatin1(ProgressReport::NotBuiltText)));
    QVERIFY(texts.contains(QStringLiteral("Rekening naam")));
    keep(shell(), income, QStringLiteral("progress_empty"));
}

void TestBudgetWindows::looksApplyToAllFourCharts()
{
    m_fixture->setBalance(701, -300);
    addBudget(QStringLiteral("2025"), {{"ink01", 250.0}});
    auto* window = openComparison();
    SetupFixture::click(window, "SRColorButton2");
    const auto options = window->findChildren<QRadioButton*>();
    // Finds a look option by its visible text and gives null when there is none.
    const auto option = [&](const QString& name) {
        for (QRadioButton* o : options)
            if (o->text() == name)
                return o;
        return static_cast<QRadioButton*>(nullptr);
    };
    // The look is checked on all four charts: the two in the window and the two in the reports.
    const QList<ReportChart*> charts{
        &window->incomeChart()->chart(), &window->expenseChart()->chart(),
        &progress("TQuickReport15")->chart(), &progress("TQuickReport16")->chart()};
    SetupFixture::choose(option(QStringLiteral("3D cylinder")));
    for (const ReportChart* chart : charts) {
        QVERIFY(chart->depth > 0);
        QVERIFY(chart->cylinders);
    }
    closeNextPreview();
    SetupFixture::click(window, "SRColorButton1");
    keep(shell(), progress("TQuickReport15"), QStringLiteral("progress_income_cylinder"));
    keep(shell(), nullptr, QStringLiteral("comparison_cylinder"));
    // Back to "Normaal", each chart loses its depth, cylinders and gradient.
    SetupFixture::choose(option(QStringLiteral("Normaal")));
    for (const ReportChart* chart : charts) {
        QCOMPARE(chart->depth, 0.0);
        QVERIFY(!chart->cylinders);
        QVERIFY(!chart->gradient);
    }
}

void TestBudgetWindows::lastYearsActualsBesideTheBudget_data()
{
    QTest::addColumn<bool>("archived");
    QTest::newRow("archive of the year before the budget's") << true;
    QTest::newRow("no archive") << false;
}

// Last year's figures come from its archive by account number: a line booked only last year
// takes part too, and this year's figures are untouched.
void TestBudgetWindows::lastYearsActualsBesideTheBudget()
{
    QFETCH(bool, archived);
    // These balances are archived as last year's; the later ones at 713 are this year's.
    m_fixture->setBalance(701, -300);
    m_fixture->setBalance(702, -50);
    if (archived) {
        DataModule& data = m_fixture->data();
        const QString folder =
            QFileInfo(data.Database1.fileName()).absolutePath() + QStringLiteral("/archief");
        QDir().mkpath(folder);
        // VACUUM INTO copies the whole database into the archive file while the open books stay as
        // they are.
        QVERIFY(data.Database1.exec(QStringLiteral("VACUUM INTO '%1/2024.abs'").arg(folder)));
    }
    m_fixture->setBalance(701, -400);
    m_fixture->setBalance(702, 0);
    addBudget(QStringLiteral("2025"), {{"ink01", 350.0}});
    auto* window = openComparison();
    QVERIFY(window);
    auto* tick = window->findChild<QCheckBox*>(QStringLiteral("previousYearCheckBox"));
    QVERIFY(tick);
    // The tick can only be used when an archive for the year before exists.
    QCOMPARE(tick->isEnabled(), archived);
    tick->setChecked(true);
    SetupFixture::click(window, "SRColorButton2");
    const ReportChart& chart = window->incomeChart()->chart();
    if (!archived) {
        // Without an archive the chart keeps the budget and actual series and a single category.
        QCOMPARE(chart.series.size(), 2);
        QCOMPARE(chart.categories.size(), 1);
        return;
    }
    QCOMPARE(tick->text(), QStringLiteral("Werkelijk 2024 ernaast"));
    QCOMPARE(chart.series.size(), 3);
    QCOMPARE(chart.series.at(1).name, QStringLiteral("Werkelijk 2025"));
    QCOMPARE(chart.series.at(2).name, QStringLiteral("Werkelijk 2024"));
    // 702 gives a second category, because it has 50 last year even though both its budget and
    // this year's figure are 0.
    QCOMPARE(chart.categories.size(), 2);
    // Series 0 is the budget (350, 0), series 1 this year (400, 0) and series 2 last year (300,
    // 50), with 701 first and 702 second.
    QCOMPARE(chart.series.at(0).values, (QList<double>{350, 0}));
    QCOMPARE(chart.series.at(1).values, (QList<double>{400, 0}));
    QCOMPARE(chart.series.at(2).values, (QList<double>{300, 50}));
    SetupFixture::click(window, "SRColorButton10");
    keep(shell(), nullptr, QStringLiteral("comparison_window_last_year"));
    // Unticked, the built charts drop last year at once.
    tick->setChecked(false);
    QCOMPARE(chart.series.size(), 2);
    QCOMPARE(chart.series.at(1).name, QStringLiteral("Werkelijk"));
}

// Creates the application object and runs every private slot, calling init before each.
QTEST_MAIN(TestBudgetWindows)
#include "test_budget_windows.moc"
