/*
 * Builds the budget entry page. Two columns, income and expenses, show each book line's label and
 * actual amount beside an editable budget box, next to action buttons and a hidden panel of stored
 * budget records. Showing the page reads the book lines into the labels and recomputes totals from
 * the boxes, and the Overnemen buttons copy the actual amounts into the boxes. UpdateBudgetTotals
 * turns the boxes into m_working and m_totals, which store and print use. The panel edits the
 * current record's jaar and Omschrijving directly, posting each change when editing finishes, and
 * closing the page cancels pending changes to the table.
 */
#include "gui/budget/budget_window.h"

#include "core/amount_format.h"
#include "core/budget/budget_print_sheet.h"
#include "core/data/data_module.h"
#include "core/store/table_model.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/colour_button.h"
#include "report/definitions/budget_report.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kHeading =
    QStringLiteral("-------------Gegevens uit de administratie--------------->");

// The line number is zero-padded to at least two digits: ("ink", 7) gives "ink07" and ("uit", 12)
// gives "uit12". Wider numbers are not cut.
QString boxName(const char* prefix, int line)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(line, 2, 10, QLatin1Char('0'));
}

// Values keep box order, so index k holds line k+1.
QList<double> valuesOf(const QList<AmountEdit*>& boxes)
{
    QList<double> values;
    for (const AmountEdit* box : boxes)
        values << box->value();
    return values;
}

ColourButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new ColourButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The lines are joined with newlines into one small-font label.
QLabel* plainLines(const QStringList& lines, QWidget* parent)
{
    auto* label = new QLabel(lines.join(QLatin1Char('\n')), parent);
    label->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    return label;
}
} // namespace

BudgetWindow::BudgetWindow(PageContext& context, BudgetReport* print, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Invoer begrotinggegevens"),
           QStringLiteral("3.3 BEGROTING"), parent),
      m_print(print)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
}

QWidget* BudgetWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 4, 4, 4);
    // The prefix names the column's widgets and also decides, in buildColumn, which book lines its
    // Overnemen button copies. Only "ink" means income.
    row->addWidget(buildColumn(m_income, QStringLiteral("INKOMSTEN"), "ink",
                               BudgetLines::IncomeLines, "BitBtn1",
                               QStringLiteral("Negatief Saldo (tekort)"), content),
                   0, Qt::AlignTop);
    row->addWidget(buildColumn(m_expenses, QStringLiteral("UITGAVEN"), "uit",
                               BudgetLines::ExpenseLines, "BitBtn2",
                               QStringLiteral("Positief Saldo (over)"), content),
                   0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(buildButtons(content));
    // The panel is built hidden; the "Open/bewaren begrotingen" button shows it.
    m_panel = buildPanel(content);
    side->addWidget(m_panel);
    side->addStretch(1);
    row->addLayout(side, 1);
    return content;
}

QWidget* BudgetWindow::buildColumn(Column& column, const QString& heading, const char* prefix,
                                   int lines, const char* takeOverName,
                                   const QString& resultCaption, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    grid->addWidget(boldLabel(heading, box), 0, 0);
    auto* copy = button(QStringLiteral("Overnemen"), takeOverName, box);
    grid->addWidget(copy, 0, 2);
    auto* actualHead = new QLabel(kHeading, box);
    actualHead->setStyleSheet(QStringLiteral("font-size: 7pt;"));
    grid->addWidget(actualHead, 1, 0, 1, 2);
    // An 8-point font in the window's family is used for every line widget.
    const QFont small(font().family(), 8);
    for (int k = 1; k <= lines; ++k) {
        auto* name = new QLabel(box);
        name->setObjectName(boxName(prefix, k) + QStringLiteral("Naam"));
        name->setFont(small);
        // The name label is at least three quarters as wide as 30 'n' characters in that font.
        name->setMinimumWidth(QFontMetrics(small).horizontalAdvance(QString(30, QLatin1Char('n'))) *
                              3 / 4);
        auto* actual = new QLabel(box);
        actual->setObjectName(boxName(prefix, k) + QStringLiteral("Werkelijk"));
        actual->setFont(small);
        actual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        actual->setMinimumWidth(80);
        auto* amount = new AmountEdit(box);
        amount->setObjectName(boxName(prefix, k));
        amount->setFont(small);
        amount->setFixedWidth(90);
        // The box height matches the spacer rows below, so lines sit at the same height in both
        // columns.
        amount->setFixedHeight(QFontMetrics(small).height() + 2);
        grid->addWidget(name, k + 1, 0);
        grid->addWidget(actual, k + 1, 1);
        grid->addWidget(amount, k + 1, 2);
        column.names << name;
        column.actuals << actual;
        column.boxes << amount;
    }
    // Both columns put their results on the same rows, below the longer column.
    const int bottom = BudgetLines::ExpenseLines + 2;
    for (int row = lines + 2; row < bottom; ++row)
        grid->setRowMinimumHeight(row, QFontMetrics(small).height() + 2);
    column.result = new QLabel(box);
    column.result->setObjectName(QLatin1String(prefix) + QStringLiteral("Saldo"));
    column.total = new QLabel(box);
    column.total->setObjectName(QLatin1String(prefix) + QStringLiteral("Totaal"));
    for (QLabel* amount : {column.result, column.total})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(new QLabel(resultCaption, box), bottom, 0, 1, 2);
    grid->addWidget(column.result, bottom, 2);
    grid->addWidget(boldLabel(QStringLiteral("Totaal"), box), bottom + 1, 0, 1, 2);
    grid->addWidget(column.total, bottom + 1, 2);
    // The pointer is to a member column and stays valid as long as the window. m_lines is read at
    // click time, so Overnemen copies whatever showLines last read.
    Column* target = &column;
    const bool income = QLatin1String(prefix) == QLatin1String("ink");
    connect(copy, &QPushButton::clicked, this, [this, target, income] {
        takeOver(*target, income ? m_lines.income : m_lines.expenses);
    });
    return box;
}

QWidget* BudgetWindow::buildButtons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* update = button(QStringLiteral(" Update het overzicht"), "SRColorButton2", box);
    auto* open = button(QStringLiteral("Open/bewaren begrotingen"), "SRColorButton3", box);
    auto* printButton = button(QStringLiteral(" Afdrukken    "), "SRColorButton1", box);
    for (QWidget* b : {update, open, printButton})
        column->addWidget(b, 0, Qt::AlignLeft);
    connect(update, &QPushButton::clicked, this, [this] { UpdateBudgetTotals(); });
    // The totals are recomputed before the panel appears, and the year and description boxes are
    // filled from the current record.
    connect(open, &QPushButton::clicked, this, [this] {
        UpdateBudgetTotals();
        m_panel->show();
        showRecordBoxes();
    });
    connect(printButton, &QPushButton::clicked, this, &BudgetWindow::print);
    return box;
}

QFrame* BudgetWindow::buildPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    auto* close = new QToolButton(panel);
    close->setObjectName(QStringLiteral("SpeedButton1"));
    close->setText(QStringLiteral("X"));
    close->setToolTip(QStringLiteral("Sluit venster"));
    column->addWidget(close, 0, Qt::AlignRight);
    // The grid shares the budget table with store, load and print. Selecting a row moves the
    // table's current record that those actions use.
    m_records = new TableModel(&m_data.begrotingtabel,
                               {QStringLiteral("jaar"), QStringLiteral("Omschrijving")}, panel);
    m_grid = new QTableView(panel);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_records);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 60);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(120);
    column->addWidget(m_grid);
    column->addWidget(new QLabel(
        QStringLiteral("Wijzig het jaar en de omschrijving in onderstaande velden"), panel));
    auto* boxes = new QHBoxLayout;
    m_year = new QLineEdit(panel);
    m_year->setObjectName(QStringLiteral("DBEdit1"));
    // The boxes allow at most 4 characters for the year and 40 for the description.
    m_year->setMaxLength(4);
    m_year->setFixedWidth(60);
    m_description = new QLineEdit(panel);
    m_description->setObjectName(QStringLiteral("DBEdit2"));
    m_description->setMaxLength(40);
    boxes->addWidget(m_year);
    boxes->addWidget(m_description, 1);
    column->addLayout(boxes);
    auto* actions = new QGridLayout;
    auto* storeButton = button(QStringLiteral("Bewaar"), "SRColorButton13", panel);
    auto* loadButton = button(QStringLiteral("Laden"), "SRColorButton5", panel);
    auto* add = button(QStringLiteral("Nieuw record"), "SRColorButton6", panel);
    add->setToolTip(QStringLiteral("Record toevoegen"));
    auto* refresh = button(QStringLiteral("ververs data"), "SRColorButton8", panel);
    refresh->setToolTip(QStringLiteral("Verversen"));
    actions->addWidget(storeButton, 0, 0, Qt::AlignTop);
    actions->addWidget(
        plainLines(
            {QStringLiteral("Klik eerst het record"), QStringLiteral("aan waar de begroting"),
             QStringLiteral("naar bewaard moet worden."), QStringLiteral("OF maak eerst een"),
             QStringLiteral("NIEUW record"), QString(), QStringLiteral("Vul ook het jaar en de"),
             QStringLiteral("omschrijving van het"), QStringLiteral("record in.")},
            panel),
        0, 1);
    // Each button with its explanation beside it, one under the other: the panel stays narrow
    // enough to show whole beside the two columns in a 900-wide window.
    actions->addWidget(loadButton, 1, 0, Qt::AlignTop);
    actions->addWidget(
        plainLines({QStringLiteral("Klik op het record die"),
                    QStringLiteral("geladen moet worden."), QStringLiteral("Klik daarna op LADEN")},
                   panel),
        1, 1, Qt::AlignTop);
    actions->addWidget(add, 2, 0, Qt::AlignLeft);
    actions->addWidget(refresh, 2, 1, Qt::AlignLeft);
    column->addLayout(actions);
    // The panel starts hidden, and its X button only hides it again.
    panel->hide();
    connect(close, &QToolButton::clicked, panel, &QWidget::hide);
    connect(storeButton, &QPushButton::clicked, this, &BudgetWindow::store);
    connect(loadButton, &QPushButton::clicked, this, &BudgetWindow::load);
    connect(add, &QPushButton::clicked, this, &BudgetWindow::addRecord);
    connect(refresh, &QPushButton::clicked, this, &BudgetWindow::refreshRecords);
    // Both the model's and the grid's row changes refresh the boxes. showRecordBoxes moves the
    // grid only when its row differs, so the two signals do not keep triggering each other.
    connect(m_records, &TableModel::currentRowChanged, this, [this] { showRecordBoxes(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    m_records->setCurrentRow(index.row());
                showRecordBoxes();
            });
    // Each box writes its field when editing finishes, not on every keystroke.
    connect(m_year, &QLineEdit::editingFinished, this,
            [this] { writeRecordField(QStringLiteral("jaar"), m_year->text()); });
    connect(m_description, &QLineEdit::editingFinished, this,
            [this] { writeRecordField(QStringLiteral("Omschrijving"), m_description->text()); });
    return panel;
}

// Lines are read before totals are computed so the labels are current when the page appears.
void BudgetWindow::onShow()
{
    refreshTitle();
    showLines();
    UpdateBudgetTotals();
}

void BudgetWindow::onClose()
{
    // Closing abandons any edit or insert still pending on the budget table.
    m_data.begrotingtabel.cancel();
}

void BudgetWindow::showLines()
{
    // m_lines is kept even after a failure, and the labels show whatever it holds.
    m_lines = BudgetLines::read(m_data);
    if (!m_lines.result)
        reportFailure(m_lines.result.error);
    const auto fill = [](Column& column, const QList<ChartPoint>& lines) {
        // Only the shorter of labels and lines is filled. With 20 labels and 15 lines, labels 16
        // to 20 keep their previous text.
        for (int k = 0; k < column.names.size() && k < lines.size(); ++k) {
            column.names.at(k)->setText(lines.at(k).label);
            column.actuals.at(k)->setText(AmountFormat::format(lines.at(k).value));
        }
    };
    fill(m_income, m_lines.income);
    fill(m_expenses, m_lines.expenses);
}

void BudgetWindow::UpdateBudgetTotals()
{
    m_working.income = valuesOf(m_income.boxes);
    m_working.expenses = valuesOf(m_expenses.boxes);
    m_totals = BudgetTotals::UpdateBudgetTotals(m_working);
    // Both columns show the same total. The shortfall goes under income and the surplus under
    // expenses.
    m_income.total->setText(m_totals.totalText());
    m_expenses.total->setText(m_totals.totalText());
    m_income.result->setText(m_totals.shortfallText());
    m_expenses.result->setText(m_totals.surplusText());
}

void BudgetWindow::takeOver(Column& column, const QList<ChartPoint>& lines)
{
    // Copies as many values as both lists have, then recomputes the totals.
    for (int k = 0; k < column.boxes.size() && k < lines.size(); ++k)
        column.boxes.at(k)->setValue(lines.at(k).value);
    UpdateBudgetTotals();
}

void BudgetWindow::store()
{
    // The figures stored are m_working from the last UpdateBudgetTotals, written into the budget
    // table's current record.
    runAction([this] { return m_working.store(m_data.begrotingtabel); });
}

void BudgetWindow::load()
{
    Result read;
    const BudgetFigures figures = BudgetFigures::load(m_data.begrotingtabel, &read);
    // On a failed read the boxes are left untouched.
    if (!read) {
        reportFailure(read.error);
        return;
    }
    // Box k takes entry k of the loaded figures, so the loaded lists are expected to hold at least
    // as many entries as there are boxes.
    for (int k = 0; k < m_income.boxes.size(); ++k)
        m_income.boxes.at(k)->setValue(figures.income.at(k));
    for (int k = 0; k < m_expenses.boxes.size(); ++k)
        m_expenses.boxes.at(k)->setValue(figures.expenses.at(k));
    UpdateBudgetTotals();
}

void BudgetWindow::addRecord()
{
    Table& budgets = m_data.begrotingtabel;
    // The new record is posted at once, empty, so the panel can edit it. On failure the append is
    // cancelled so no half-inserted record remains.
    if (!budgets.append() || !budgets.post()) {
        reportFailure(budgets.lastError());
        budgets.cancel();
        return;
    }
    showRecordBoxes();
    m_year->setFocus();
}

void BudgetWindow::refreshRecords()
{
    // A failed refresh is reported, but the boxes are still re-shown from whatever record is
    // current.
    if (!m_data.begrotingtabel.refresh())
        reportFailure(m_data.begrotingtabel.lastError());
    showRecordBoxes();
}

void BudgetWindow::showRecordBoxes()
{
    const Table& budgets = m_data.begrotingtabel;
    // recNo() above 0 means there is a current record. Without one, both boxes are blank and
    // disabled.
    const bool any = budgets.recNo() > 0;
    m_year->setEnabled(any);
    m_description->setEnabled(any);
    m_year->setText(any ? budgets.asString(QStringLiteral("jaar")) : QString());
    m_description->setText(any ? budgets.asString(QStringLiteral("Omschrijving")) : QString());
    const int row = m_records->currentRow();
    // The grid follows the model's current row only when they differ.
    if (row >= 0 && m_grid->currentIndex().row() != row)
        m_grid->setCurrentIndex(m_records->index(row, 0));
}

void BudgetWindow::writeRecordField(const QString& field, const QString& text)
{
    Table& budgets = m_data.begrotingtabel;
    // With no current record, or unchanged text, nothing is written. Repeated editingFinished
    // signals therefore cause no extra posts.
    if (budgets.recNo() == 0 || budgets.asString(field) == text)
        return;
    // Any failing step of edit, set and post is reported, and the edit is cancelled so the record
    // keeps its stored values.
    if (!budgets.edit() || !budgets.setValue(field, text) || !budgets.post()) {
        reportFailure(budgets.lastError());
        budgets.cancel();
    }
}

void BudgetWindow::print()
{
    // Totals are recomputed first so the print uses the boxes as they are now. Without an
    // available report, nothing else happens.
    UpdateBudgetTotals();
    if (!m_print || !m_print->Available())
        return;
    const Table& budgets = m_data.begrotingtabel;
    // Without a record the print keeps its design title.
    const QString title =
        budgets.recNo() > 0 ? budgets.asString(QStringLiteral("Omschrijving")) : m_print->title();
    // The sheet combines the book lines from the last showLines with the freshly recomputed
    // working figures.
    m_print->fill(BudgetPrintSheet::build(m_lines, m_working), title);
    ReportPreviewDialog::previewOrExplain(*m_print, *this);
}
