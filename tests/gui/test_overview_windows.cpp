/*
 * Tests the account overview, the open-items overviews, the two chart buttons and the balance
 * sheet and income statement through the main window. init() builds a new ShellFixture before
 * every test and installs ReportPreviewDialog on the fixture's dialog counter. A test opens a page
 * by its button, drives it, then prints. closeNextPreview must be queued before the click that
 * opens the modal preview, so the print call returns. Each report is looked up by object name and
 * exposes its last ReportDocument, totals and chart data for assertions.
 */
#include "shell_fixture.h"

#include "core/amount_format.h"
#include "core/books/account_book.h"
#include "core/ledger/ledger.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/overviews/report_printing.h"
#include "report/chart/report_chart.h"
#include "report/report_document.h"

#include "report/definitions/account_mutations_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"
#include <QImage>
#include <QPainter>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// Closes the next preview once it is shown.
void closeNextPreview()
{
    // A zero-delay timer fires once the event loop runs, which is inside the preview's modal loop.
    // If no QPrintPreviewDialog is the active modal widget then, it does nothing.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Reads the display text of every row in one column, in model order.
QStringList column(QTableView* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}

// With FONDIREX_SCREENSHOT_DIR set, the frame is saved there to look at.
void keepScreenshot(Shell& shell, const QString& name)
{
    const QString dir = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Resizes to a fixed 1366×720 and processes events so the layout is applied before the grab.
    shell.frame().resize(1366, 720);
    QCoreApplication::processEvents();
    shell.frame().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// With FONDIREX_SCREENSHOT_DIR set, the report's first page is saved there to look at.
void keepFirstPage(const ReportDocument& document, const QString& name)
{
    const QString dir = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (dir.isEmpty() || document.pageCount() == 0)
        return;
    // Paper size in millimetres divided by 25.4 gives inches, times 110 gives pixels. A 210 mm
    // width gives about 909 px, and 110/0.0254 gives 4330 dots per metre.
    constexpr double dpi = 110;
    const QSizeF paper = document.pageSettings().paperSizeMm() / 25.4 * dpi;
    QImage image(paper.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Only page 0 is painted.
    ReportPrinting::paintPage(painter, document, 0);
    painter.end();
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Names of the chart's series flagged visible, in series order.
QStringList visibleSeries(const ReportChart& chart)
{
    QStringList names;
    for (const ChartSeries& s : chart.series)
        if (s.visible)
            names << s.name;
    return names;
}
} // namespace

// The account overview, the open items overviews and the chart buttons, used through the
// main window as the treasurer uses them.
class TestOverviewWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void accountOverviewListsTheAccountsLines_data();
    void accountOverviewListsTheAccountsLines();
    void filterTypedBeforeTheBuildAppliesAfterIt();
    void printBeforeAnyBuildSaysNothingWasBuilt();
    void closingTheAccountOverviewRemovesTheFilter();
    void openItemsWithoutItemsPrintTheFrameAndZero();
    void openItemsDescriptionFilterKeepsItsItems();
    void grafiek1LeavesOutExactZeroOnly();
    void grafiek2FollowsTheBookYearAndTheCheckBoxes();
    void statementsPutLastYearBesideWhenTicked_data();
    void statementsPutLastYearBesideWhenTicked();

private:
    // Replaced in init(), so each test gets a fresh shell and data and the previous fixture is
    // destroyed.
    std::unique_ptr<ShellFixture> m_fixture;
    Shell& shell() { return *m_fixture->shell; }
    Page* open(const char* button, const char* formName);
    void click(Page* page, const char* name)
    {
        QTest::mouseClick(page->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    void clickMain(const char* name)
    {
        auto* button = m_fixture->child<QPushButton>(QLatin1String(name));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void selectAccount(Page* window, int number);
    void setSaldo(int account, double saldo);
    void addItem(Table& items, const QString& text, double amount);
};

void TestOverviewWindows::init()
{
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(m_fixture->start());
    ReportPreviewDialog::install(m_fixture->dialogs);
}

// Returns null when the page does not exist or did not become current, so callers QVERIFY the
// result.
Page* TestOverviewWindows::open(const char* button, const char* formName)
{
    clickMain(button);
    Page* page = shell().page(QLatin1String(formName));
    return page && page->isCurrentPage() ? page : nullptr;
}

// Walks the grid rows and compares column 0 of the accounts table at the same row index, so grid
// rows and table rows are expected to share one order. It scrolls first so the cell's rectangle
// lies in the viewport, then checks that the click made that account current.
void TestOverviewWindows::selectAccount(Page* window, int number)
{
    auto* grid = window->findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    Table& accounts = shell().data().rekeningtabel;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (accounts.valueAt(row, 0).toInt() == number) {
            grid->scrollTo(grid->model()->index(row, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 0)).center());
            QCOMPARE(accounts.asInteger("Nummer"), number);
            return;
        }
    }
    QFAIL("account not in the grid");
}

void TestOverviewWindows::setSaldo(int account, double saldo)
{
    // Writes saldo directly on the account found by findNearest, without any journal entry.
    Table& r = shell().data().rekeningtabel;
    QVERIFY(r.findNearest(account));
    QVERIFY(r.edit());
    QVERIFY(r.setValue("saldo", saldo));
    QVERIFY(r.post());
}

// Every item gets the same date, 2024-05-01; only the description and amount differ.
void TestOverviewWindows::addItem(Table& items, const QString& text, double amount)
{
    QVERIFY(items.append());
    QVERIFY(items.setValue("Datum", QDate(2024, 5, 1)));
    QVERIFY(items.setValue("Omschrijving", text));
    QVERIFY(items.setValue("Bedrag", amount));
    QVERIFY(items.post());
}

void TestOverviewWindows::accountOverviewListsTheAccountsLines_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<double>("total");
    QTest::newRow("bank 101") << 101 << QStringList{"100.00", "-30.00"} << 70.0;
    QTest::newRow("total account 100") << 100 << QStringList{} << 0.0;
}

void TestOverviewWindows::accountOverviewListsTheAccountsLines()
{
    QFETCH(int, account);
    QFETCH(QStringList, amounts);
    QFETCH(double, total);
    QVERIFY(shell().ledger().PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 100));
    QVERIFY(shell().ledger().PostJournalEntry(101, 401, "zaalhuur", QDate(2024, 3, 2), 30));
    Page* window = open("accountOverviewButton", "TForm32");
    QVERIFY(window);
    selectAccount(window, account);
    // SRColorButton2 builds the list for the selected account. Its fourth column holds the
    // amounts, and Label2 shows the account's name from AccountBook.
    click(window, "SRColorButton2");
    auto* list = window->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    QCOMPARE(column(list, 3), amounts);
    const QString name = AccountBook::read(shell().data()).Naam(account);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(), name);
    keepScreenshot(shell(), QStringLiteral("TForm32"));

    // The printed report must carry the same total, as currency text, and the account name on its
    // first page.
    closeNextPreview();
    click(window, "SRColorButton1");
    auto* print = shell().find<AccountMutationsReport>(QStringLiteral("TQuickReport11"));
    QVERIFY(print && print->lastDocument());
    QCOMPARE(print->total().toEuros(), total);
    const QStringList texts = print->lastDocument()->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(AmountFormat::currency(total)));
    QVERIFY(texts.contains(name));
}

void TestOverviewWindows::filterTypedBeforeTheBuildAppliesAfterIt()
{
    QVERIFY(shell().ledger().PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 100));
    QVERIFY(shell().ledger().PostJournalEntry(101, 401, "Zaalhuur", QDate(2024, 3, 2), 30));
    Page* window = open("accountOverviewButton", "TForm32");
    QVERIFY(window);
    auto* filter = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // The filter is typed before any build; "HUUR" still keeps "Zaalhuur" after the build, so the
    // match ignores case. Clearing it brings back both lines.
    QTest::keyClicks(filter, QStringLiteral("HUUR"));
    selectAccount(window, 101);
    click(window, "SRColorButton2");
    auto* list = window->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    QCOMPARE(column(list, 2), QStringList{"Zaalhuur"});
    filter->clear();
    QCOMPARE(list->model()->rowCount(), 2);
}

// Before any build, Label2 says nothing was built, and printing puts the same sentence on the
// report's first page.
void TestOverviewWindows::printBeforeAnyBuildSaysNothingWasBuilt()
{
    Page* window = open("accountOverviewButton", "TForm32");
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("In deze sessie is niets opgebouwd"));
    closeNextPreview();
    click(window, "SRColorButton1");
    auto* print = shell().find<AccountMutationsReport>(QStringLiteral("TQuickReport11"));
    QVERIFY(print->lastDocument());
    QVERIFY(print->lastDocument()->page(0).textsInReadingOrder().contains(
        QStringLiteral("In deze sessie is niets opgebouwd")));
}

void TestOverviewWindows::closingTheAccountOverviewRemovesTheFilter()
{
    Page* window = open("accountOverviewButton", "TForm32");
    QVERIFY(window);
    // One character in Edit1 filters hulpT; closeButton must leave it unfiltered with an empty
    // filter string and an empty box.
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("x"));
    QVERIFY(shell().data().hulpT.isFiltered());
    click(window, "closeButton");
    QVERIFY(!shell().data().hulpT.isFiltered());
    QCOMPARE(shell().data().hulpT.filter(), QString());
    QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().isEmpty());
}

// With no receivables the grid has 0 rows, yet the print still carries its heading, the
// Omschrijving column head and a zero total.
void TestOverviewWindows::openItemsWithoutItemsPrintTheFrameAndZero()
{
    Page* window = open("receivablesButton", "TForm14");
    QVERIFY(window);
    QCOMPARE(window->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    closeNextPreview();
    click(window, "SRColorButton1");
    auto* print = shell().find<OpenItemsReport>(QStringLiteral("TQuickReport06"));
    QVERIFY(print && print->lastDocument());
    const QStringList texts = print->lastDocument()->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(QStringLiteral("Overzicht nog te ontvangen posten van :")));
    QVERIFY(texts.contains(QStringLiteral("Omschrijving")));
    QVERIFY(texts.contains(AmountFormat::currency(0)));
}

void TestOverviewWindows::openItemsDescriptionFilterKeepsItsItems()
{
    Table& payables = shell().data().betalentabel;
    addItem(payables, QStringLiteral("Zaalhuur mei"), 120);
    addItem(payables, QStringLiteral("drukwerk"), 45);
    addItem(payables, QStringLiteral("ZAALHUUR juni"), -20);
    Page* window = open("payablesButton", "TForm13");
    QVERIFY(window);
    auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 3);
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Edit2")),
                     QStringLiteral("huur"));
    QCOMPARE(column(grid, 1), (QStringList{"Zaalhuur mei", "ZAALHUUR juni"}));
    keepScreenshot(shell(), QStringLiteral("TForm13"));
    closeNextPreview();
    click(window, "SRColorButton1");
    auto* print = shell().find<OpenItemsReport>(QStringLiteral("TQuickReport07"));
    QCOMPARE(print->total().toEuros(), 100.0);
    QVERIFY(
        print->lastDocument()->page(0).textsInReadingOrder().contains(AmountFormat::currency(100)));
    // The settling window sees every item again once the overview is closed.
    click(window, "closeButton");
    QVERIFY(!payables.isFiltered());
    QCOMPARE(payables.recordCount(), 3);
}

void TestOverviewWindows::grafiek1LeavesOutExactZeroOnly()
{
    // Saldi of -500, 0 and -0.001 chart as 500 and 0.001: signs are flipped and only the exact
    // zero is dropped, leaving two pictures on the page.
    setSaldo(701, -500);
    setSaldo(702, 0);
    setSaldo(703, -0.001);
    closeNextPreview();
    clickMain("SRColorButton9");
    auto* report = shell().find<IncomeExpenseChartReport>(QStringLiteral("TQR1"));
    QVERIFY(report && report->lastDocument());
    QCOMPARE(report->incomeChart().series.first().values, (QList<double>{500, 0.001}));
    QCOMPARE(report->lastDocument()->page(0).itemsOfKind(PageItemKind::Picture).size(), 2);
    keepFirstPage(*report->lastDocument(), QStringLiteral("grafiek1"));
}

void TestOverviewWindows::grafiek2FollowsTheBookYearAndTheCheckBoxes()
{
    // With BookYearStartMonth set to 6, the categories run from jul 2024 to jun 2025, so index 1
    // is August 2024.
    shell().settings().options().BookYearStartMonth = 6;
    Ledger& l = shell().ledger();
    QVERIFY(l.PostJournalEntry(701, 101, "contributie", QDate(2024, 7, 3), 120));
    // Series 1 receives the 12 booked against 491 in August, while series 0 stays 0 for the 500
    // moved between 101 and 111. Unticking CheckBox1 and CheckBox2 leaves only "gi" and "gu"
    // visible.
    QVERIFY(l.PostJournalEntry(131, 491, "afschrijving", QDate(2024, 8, 31), 12));
    QVERIFY(l.PostJournalEntry(101, 111, "naar de kas", QDate(2024, 8, 10), 500));
    for (const char* name : {"CheckBox1", "CheckBox2"})
        m_fixture->child<QCheckBox>(QLatin1String(name))->setChecked(false);
    closeNextPreview();
    clickMain("SRColorButton29");
    auto* report = shell().find<MonthlyChartReport>(QStringLiteral("TQuickReport14"));
    QVERIFY(report && report->lastDocument());
    keepFirstPage(*report->lastDocument(), QStringLiteral("grafiek2"));
    const ReportChart& chart = report->chart();
    QCOMPARE(chart.categories.first(), QStringLiteral("jul 2024"));
    QCOMPARE(chart.categories.at(6), QStringLiteral("jan 2025"));
    QCOMPARE(chart.categories.last(), QStringLiteral("jun 2025"));
    QCOMPARE(chart.series.at(1).values.at(1), 12.0); // depreciation is an expense
    QCOMPARE(chart.series.at(0).values.at(1), 0.0);  // the cross posting counts nowhere
    QCOMPARE(visibleSeries(chart), (QStringList{"gi", "gu"}));
}

void TestOverviewWindows::statementsPutLastYearBesideWhenTicked_data()
{
    QTest::addColumn<QString>("archive"); // "", "archived", "damaged"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("lastYearHead");
    // Two statements times three archive states give six rows, named after the button and the
    // archive state, with "no archive" for the empty one.
    for (const auto& [button, report, head] :
         {std::tuple{"balanceSheetButton", BalanceSheetReport::ReportName, "DEBET 2023"},
          std::tuple{"incomeStatementButton", IncomeStatementReport::ReportName, "2023"}}) {
        for (const char* archive : {"", "archived", "damaged"})
            QTest::addRow("%s, %s", button, *archive ? archive : "no archive")
                << archive << button << report << head;
    }
}

// The tick under the year box is offered only with last year's archive; ticked, the
// statement prints last year beside this year. A damaged archive is told about, and the
// statement still prints without the column.
void TestOverviewWindows::statementsPutLastYearBesideWhenTicked()
{
    QFETCH(QString, archive);
    QFETCH(QString, button);
    QFETCH(QString, reportName);
    QFETCH(QString, lastYearHead);
    // Saldi give both statements something to total.
    setSaldo(101, 500);
    setSaldo(701, -500);
    // The archive is looked for in an archief folder next to the database file.
    const QString file = QFileInfo(shell().data().Database1.fileName()).absolutePath() +
                         QStringLiteral("/archief/2023.abs");
    if (!archive.isEmpty()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // VACUUM INTO writes a full copy of the current database as last year's archive.
        QVERIFY(shell().data().Database1.exec(QStringLiteral("VACUUM INTO '%1'").arg(file)));
    }
    if (archive == QLatin1String("damaged")) {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The damaged case overwrites the file with 4096 'x' bytes, so the file exists but is not
        // a database.
        damaged.write(QByteArray(4096, 'x'));
    }
    auto* year = m_fixture->child<QLineEdit>(QStringLiteral("Edit1"));
    auto* tick = m_fixture->child<QCheckBox>(QStringLiteral("previousYearCheckBox"));
    QVERIFY(year && tick);
    year->setText(QStringLiteral("2024"));
    // The tick is enabled whenever the archive file exists, damaged or not.
    QCOMPARE(tick->isEnabled(), !archive.isEmpty());
    QCOMPARE(tick->text(), QStringLiteral("Met 2023 ernaast"));
    if (tick->isEnabled())
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
    QCOMPARE(tick->isChecked(), !archive.isEmpty());
    keepScreenshot(shell(),
                   QStringLiteral("main-window-") + (archive.isEmpty() ? "none" : archive));

    // Resets the dialog counter so only messages raised by the print are counted.
    m_fixture->dialogs.reset();
    closeNextPreview();
    clickMain(qPrintable(button));
    auto* report = shell().find<BandedReport>(reportName);
    QVERIFY(report && report->lastDocument());
    const ReportPage& page = report->lastDocument()->page(0);
    // The balance sheet prints TOTALEN or the income statement TOTAAL, so the statement printed in
    // every case. Last year's column head appears only with a readable archive, and a damaged one
    // raises exactly one message naming 2023.abs.
    QVERIFY(page.findText(QStringLiteral("TOTALEN")) || page.findText(QStringLiteral("TOTAAL")));
    QCOMPARE(page.findText(lastYearHead) != nullptr, archive == QLatin1String("archived"));
    QCOMPARE(m_fixture->dialogs.shownCount(), archive == QLatin1String("damaged") ? 1 : 0);
    if (archive == QLatin1String("damaged"))
        QVERIFY2(m_fixture->dialogs.lastText().contains(QStringLiteral("2023.abs")),
                 qPrintable(m_fixture->dialogs.lastText()));
    if (archive == QLatin1String("archived"))
        keepFirstPage(*report->lastDocument(), button + QStringLiteral("-vorig-jaar"));
}

QTEST_MAIN(TestOverviewWindows)
#include "test_overview_windows.moc"
