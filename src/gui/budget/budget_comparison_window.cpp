/*
 * Builds the budget-comparison page: a grid of stored budget records beside an income and an
 * expense bar chart, stacked so one shows at a time. SRColorButton2Click clears both screen charts
 * and both progress reports, then reads the current budget record, the book lines and, optionally,
 * last year's archived book. It fills the charts and reports from the same BudgetComparison rows.
 * The progress reports arrive later through setPrint, so every use of m_incomePrint and
 * m_expensePrint tolerates null. Choosing a record or showing the page re-evaluates whether the
 * previous-year tick box is offered, and the chosen chart look goes to screen charts and reports
 * alike.
 */
#include "gui/budget/budget_comparison_window.h"

#include "core/annualaccounts/year_closing_date.h"
#include "core/books/previous_year_book.h"
#include "core/budget/budget_comparison.h"
#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"
#include "core/data/data_module.h"
#include "core/store/table_model.h"
#include "gui/app/read_only_lock.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/widgets/chart_view.h"
#include "gui/widgets/colour_button.h"
#include "report/definitions/progress_report.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Series 0 is the budget in light grey and series 1 the actual figures in the given colour;
// addBars depends on this order.
ReportChart windowChart(const QString& budgetName, const QColor& actualColour)
{
    ReportChart chart;
    chart.legend = true;
    chart.verticalLabels = true;
    chart.cylinders = false;
    ChartSeries budget;
    budget.name = budgetName;
    budget.colour = QColor(211, 211, 211);
    ChartSeries actual;
    actual.name = QStringLiteral("Werkelijk");
    actual.colour = actualColour;
    chart.series = {budget, actual};
    return chart;
}

ColourButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new ColourButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The window only reads: building, showing and printing the comparison change nothing.
    ReadOnlyLock::markSafe(b);
    return b;
}

// Only the contents are emptied. The series themselves stay, so their names and colours survive a
// rebuild.
void clearChart(ReportChart& chart)
{
    chart.categories.clear();
    for (ChartSeries& series : chart.series)
        series.values.clear();
}

// Each comparison row becomes one category with one bar per series. A third bar is added only when
// showPreviousSeries has left a third series.
void addBars(ReportChart& chart, const BudgetComparisonRow& row)
{
    chart.categories << row.name;
    chart.series[0].values << row.budget;
    chart.series[1].values << row.actual;
    if (chart.series.size() > 2)
        chart.series[2].values << row.previous;
}

// Last year's actual figures as a third bar beside the budget and this year's, or none; with
// two years of actual figures each bar names its year.
void showPreviousSeries(ReportChart& chart, int year)
{
    // Cutting back to two series drops the third from an earlier build, so repeated builds never
    // stack extra series. For example, year 2022 names series 1 "Werkelijk 2023" and adds series 2
    // "Werkelijk 2022".
    chart.series.resize(2);
    chart.series[1].name =
        year == 0 ? QStringLiteral("Werkelijk") : QStringLiteral("Werkelijk %1").arg(year + 1);
    if (year == 0)
        return;
    ChartSeries previous;
    previous.name = QStringLiteral("Werkelijk %1").arg(year);
    previous.colour = QColor(90, 110, 170);
    chart.series.append(previous);
}
} // namespace

BudgetComparisonWindow::BudgetComparisonWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Vergelijk begroting-voortgang"),
           QStringLiteral("3.3a VOORTGANG"), parent)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
}

// Every report that is not of kind Income fills the expense slot, and a later report of the same
// kind replaces the earlier one. The report's chart starts in the Normal look, as the screen
// charts do.
void BudgetComparisonWindow::setPrint(ProgressReport* report)
{
    if (report->kind() == ProgressReport::Kind::Income)
        m_incomePrint = report;
    else
        m_expensePrint = report;
    ChartLooks::apply(report->chart(), ChartLook::Normal);
}

QWidget* BudgetComparisonWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    auto* side = new QVBoxLayout;
    side->addWidget(boldLabel(QStringLiteral("Klik de gewenste begroting aan"), content));
    // Both the grid and the build read the budget table's current record. Selecting a row moves
    // that record, which is what BudgetFigures::load, the title and archivedYearBefore then use.
    m_records = new TableModel(&m_data.begrotingtabel,
                               {QStringLiteral("jaar"), QStringLiteral("Omschrijving")}, content);
    m_grid = new QTableView(content);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_records);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 50);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFixedWidth(300);
    m_grid->setMinimumHeight(150);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                // An invalid index leaves the current record as it was, but the tick box is
                // reassessed either way.
                if (index.isValid())
                    m_records->setCurrentRow(index.row());
                offerPreviousYear();
            });
    side->addWidget(m_grid, 1);
    auto* build = button(QStringLiteral(" Opbouw"), "SRColorButton2", content);
    side->addWidget(build, 0, Qt::AlignLeft);
    m_previousYear = new QCheckBox(QStringLiteral("Werkelijk vorig jaar ernaast"), content);
    m_previousYear->setObjectName(QStringLiteral("previousYearCheckBox"));
    side->addWidget(m_previousYear);
    // Once built, the charts follow the tick at once.
    connect(m_previousYear, &QCheckBox::toggled, this, [this] {
        // Before the first build both charts have no categories, so ticking alone builds nothing.
        if (!m_incomeChart->chart().categories.isEmpty() ||
            !m_expenseChart->chart().categories.isEmpty())
            SRColorButton2Click();
    });
    side->addWidget(buildLooks(content));
    auto* showIncome = button(QStringLiteral(" Toon inkomsten"), "SRColorButton10", content);
    auto* showExpenses = button(QStringLiteral(" Toon uitgaven"), "SRColorButton3", content);
    auto* printIncome = button(QStringLiteral(" Afdrukken    "), "SRColorButton1", content);
    auto* printExpenses = button(QStringLiteral(" Afdrukken    "), "SRColorButton4", content);
    auto* incomeRow = new QHBoxLayout;
    incomeRow->addWidget(showIncome);
    incomeRow->addWidget(printIncome);
    incomeRow->addStretch(1);
    auto* expenseRow = new QHBoxLayout;
    expenseRow->addWidget(showExpenses);
    expenseRow->addWidget(printExpenses);
    expenseRow->addStretch(1);
    side->addLayout(incomeRow);
    side->addLayout(expenseRow);
    row->addLayout(side);

    m_incomeChart = new ChartView(
        windowChart(QStringLiteral("Begroting inkomsten"), QColor(0, 210, 0)), content);
    m_incomeChart->setObjectName(QStringLiteral("DBChart1"));
    m_expenseChart =
        new ChartView(windowChart(QStringLiteral("Begroting kosten"), QColor(234, 0, 0)), content);
    m_expenseChart->setObjectName(QStringLiteral("DBChart2"));
    // The stacked layout shows the first widget added, so the income chart is visible until
    // showChart switches.
    auto* charts = new QStackedLayout;
    m_charts = charts;
    charts->addWidget(m_incomeChart);
    charts->addWidget(m_expenseChart);
    for (ChartView* view : {m_incomeChart, m_expenseChart}) {
        view->setMinimumSize(600, 420);
        ChartLooks::apply(view->chart(), ChartLook::Normal);
    }
    row->addLayout(charts, 1);

    connect(build, &QPushButton::clicked, this, &BudgetComparisonWindow::SRColorButton2Click);
    connect(showIncome, &QPushButton::clicked, this, [this] { showChart(true); });
    connect(showExpenses, &QPushButton::clicked, this, [this] { showChart(false); });
    connect(printIncome, &QPushButton::clicked, this, [this] { printReport(m_incomePrint); });
    connect(printExpenses, &QPushButton::clicked, this, [this] { printReport(m_expensePrint); });
    return content;
}

QWidget* BudgetComparisonWindow::buildLooks(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral(" Grafiekweergave "), parent);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* column = new QVBoxLayout(group);
    // Button ids are the indexes into ChartLooks::names() and are cast straight to ChartLook on
    // click. The names list therefore has to follow the enum's order.
    auto* buttons = new QButtonGroup(group);
    const QStringList names = ChartLooks::names();
    for (int i = 0; i < names.size(); ++i) {
        auto* option = new QRadioButton(names.at(i), group);
        option->setChecked(i == 0);
        ReadOnlyLock::markSafe(option);
        buttons->addButton(option, i);
        column->addWidget(option);
    }
    connect(buttons, &QButtonGroup::idClicked, this,
            [this](int id) { RadioGroup1Click(static_cast<ChartLook>(id)); });
    return group;
}

void BudgetComparisonWindow::SRColorButton2Click()
{
    ReportChart& income = m_incomeChart->chart();
    ReportChart& expenses = m_expenseChart->chart();
    // Everything is cleared before reading, so a failed read leaves empty charts and reports
    // instead of stale figures.
    clearChart(income);
    clearChart(expenses);
    for (ProgressReport* report : {m_incomePrint, m_expensePrint})
        if (report)
            report->clear();
    Result read;
    const BudgetFigures budget = BudgetFigures::load(m_data.begrotingtabel, &read);
    const BudgetLines lines = BudgetLines::read(m_data);
    // A failed book-line read overrides whatever the budget load put in read. Only one failure is
    // reported, with the book-line one winning.
    if (!lines.result)
        read = lines.result;
    // Last year's book is read only when the tick box is both offered and ticked.
    const PreviousYearBook lastYear = m_previousYear->isEnabled() && m_previousYear->isChecked()
                                          ? PreviousYearBook::read(m_data, archivedYearBefore())
                                          : PreviousYearBook();
    // Without last year's figures the comparison still shows; the treasurer hears why.
    if (read && !lastYear.result)
        reportFailure(lastYear.result.error);
    // The series are set before filling, so addBars sees a third series exactly when last year's
    // book was found. The names update even when the read failed.
    showPreviousSeries(income, lastYear.found ? lastYear.year : 0);
    showPreviousSeries(expenses, lastYear.found ? lastYear.year : 0);
    if (!read) {
        reportFailure(read.error);
    } else {
        const BudgetComparison comparison =
            lastYear.found ? BudgetComparison::build(lines, budget, lastYear.book)
                           : BudgetComparison::build(lines, budget);
        // The title uses the current record's description and the year from the callback, or an
        // empty year when no callback was set.
        const QString name = m_data.begrotingtabel.asString(QStringLiteral("Omschrijving"));
        const QString year = m_reportYear ? m_reportYear() : QString();
        const auto fill = [&](const QList<BudgetComparisonRow>& rows, ReportChart& chart,
                              ProgressReport* report) {
            // counter is the 1-based position of the row within its side and goes to the report
            // with each row.
            int counter = 1;
            for (const BudgetComparisonRow& row : rows) {
                addBars(chart, row);
                if (report) {
                    report->addBars(row);
                    report->vuljuisteregel(counter, row);
                }
                ++counter;
            }
            // Titles and chart placement happen once, after all rows are in.
            if (report) {
                report->setTitles(year, name);
                report->placeChart();
            }
        };
        fill(comparison.income, income, m_incomePrint);
        fill(comparison.expenses, expenses, m_expensePrint);
    }
    // Both charts are redrawn even after a failure, so the cleared state shows.
    m_incomeChart->chartChanged();
    m_expenseChart->chartChanged();
}

void BudgetComparisonWindow::onShow()
{
    offerPreviousYear();
}

// The year before the record's year is returned only when it is positive and its archive exists.
// For example, a year number of 2024 gives 2023 if PreviousYearBook::exists says so, and 0
// otherwise. A year number of 0 or less gives 0 without checking.
int BudgetComparisonWindow::archivedYearBefore() const
{
    const int year =
        YearClosingDate::yearNumber(m_data.begrotingtabel.asString(QStringLiteral("jaar")));
    return year > 0 && PreviousYearBook::exists(m_data, year - 1) ? year - 1 : 0;
}

void BudgetComparisonWindow::offerPreviousYear()
{
    const int year = archivedYearBefore();
    m_previousYear->setEnabled(year > 0);
    // Unticking emits toggled. After a build, switching to a record without an archive therefore
    // rebuilds the charts for that record at once.
    if (year == 0)
        m_previousYear->setChecked(false);
    m_previousYear->setText(year > 0 ? QStringLiteral("Werkelijk %1 ernaast").arg(year)
                                     : QStringLiteral("Werkelijk vorig jaar ernaast"));
    m_previousYear->setToolTip(
        year > 0 ? QStringLiteral("Toont de werkelijke cijfers van %1 uit het archief naast de "
                                  "begroting")
                       .arg(year)
                 : QStringLiteral("Er is geen archief van het jaar voor deze begroting"));
}

// The screen charts are redrawn now. The report charts only take the look and show it when next
// printed.
void BudgetComparisonWindow::RadioGroup1Click(ChartLook look)
{
    for (ChartView* view : {m_incomeChart, m_expenseChart}) {
        ChartLooks::apply(view->chart(), look);
        view->chartChanged();
    }
    for (ProgressReport* report : {m_incomePrint, m_expensePrint})
        if (report)
            ChartLooks::apply(report->chart(), look);
}

void BudgetComparisonWindow::showChart(bool income)
{
    m_charts->setCurrentWidget(income ? m_incomeChart : m_expenseChart);
}

void BudgetComparisonWindow::printReport(ProgressReport* report)
{
    // Without a handed-over report, or when the report is not Available, the button does nothing.
    if (!report || !report->Available())
        return;
    ReportPreviewDialog::previewOrExplain(*report, *this);
}
