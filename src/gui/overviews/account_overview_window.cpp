/*
 * Builds the account overview page: an accounts grid on the left and, on the right, the account's
 * journal lines taken from the scratch table hulpT. Picking an account and pressing the build
 * button fills hulpT through m_mutations for that account number, and the list model shows the
 * result. The filter box puts a description filter on hulpT, and onClose removes it again. The
 * print button hands the labels' texts to the report. The grid's current row and the accounts
 * table's current record follow each other, and m_following keeps that from echoing back.
 */
#include "gui/overviews/account_overview_window.h"
#include "gui/app/read_only_lock.h"
#include "gui/overviews/report_preview_dialog.h"

#include "core/amount_format.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "gui/overviews/account_balance_model.h"
#include "gui/overviews/journal_grid_delegate.h"
#include "gui/setup/account_row_delegate.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"
#include "report/definitions/account_mutations_report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kDescription = QStringLiteral("Omschrijving");
}

AccountOverviewWindow::AccountOverviewWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName),
           QStringLiteral("Overzicht mutaties per rekening"), QString::fromLatin1(HelpHeading),
           parent)
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 2 and 3 give the mutations side three fifths of the width.
    row->addWidget(buildAccounts(), 2);
    row->addWidget(buildMutations(), 3);
    BottomRow bottom;
    // This page shows no last-number field in its bottom row.
    bottom.lastNumber = false;
    buildFrame(content, bottom);
}

QTableView* AccountOverviewWindow::makeGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    // Both grids only display; nothing is edited in them.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

QWidget* AccountOverviewWindow::buildAccounts()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boldLabel(
        QStringLiteral("Klik op de gewenste rekening, daarna op opbouwen vanuit journaal"), panel));
    m_accounts = new AccountBalanceModel(&m_data.rekeningtabel, this);
    m_accountGrid = makeGrid(QStringLiteral("RxDBGrid1"), panel);
    m_accountGrid->setModel(m_accounts);
    m_accountGrid->setItemDelegate(new AccountRowDelegate(m_accountGrid));
    m_accountGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_accountGrid->setColumnWidth(1, 110);
    column->addWidget(m_accountGrid, 1);
    // The grid's row is the accounts table's current record, both ways.
    connect(m_accountGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While selectAccountRow moves the grid itself, m_following is set, so the change
                // is not pushed back into the table it came from.
                if (!m_following && current.isValid())
                    m_accounts->setCurrentRow(current.row());
            });
    // When the table's current record moves by other means, the grid selects and scrolls to the
    // same row.
    connect(m_accounts, &TableModel::currentRowChanged, this,
            [this](int row) { selectAccountRow(row); });
    return panel;
}

QWidget* AccountOverviewWindow::buildMutations()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* build = new ColourButton(QStringLiteral("  Opbouwen vanuit het Journaal"), panel);
    build->setObjectName(QStringLiteral("SRColorButton2"));
    // It fills the scratch list, which an archived year keeps beside its file.
    ReadOnlyLock::markSafe(build);
    connect(build, &QPushButton::clicked, this, [this] { SRColorButton2Click(); });
    column->addWidget(build, 0, Qt::AlignLeft);

    auto* shown = new QHBoxLayout;
    shown->addWidget(new QLabel(QStringLiteral("Rekening :"), panel));
    // Until a list is built, the name label shows the report's own nothing-built text.
    m_name = boldLabel(QString::fromLatin1(AccountMutationsReport::NothingBuilt), panel);
    m_name->setObjectName(QStringLiteral("Label2"));
    shown->addWidget(m_name);
    shown->addSpacing(24);
    // The balance starts at zero and is formatted with the program's amount format.
    m_balance = boldLabel(AmountFormat::format(0.0), panel);
    m_balance->setObjectName(QStringLiteral("Label3"));
    shown->addWidget(m_balance);
    shown->addStretch(1);
    column->addLayout(shown);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral(" Filter "), panel));
    m_filter = new QLineEdit(panel);
    m_filter->setObjectName(QStringLiteral("Edit1"));
    ReadOnlyLock::markSafe(m_filter);
    m_filter->setMaxLength(40);
    m_filter->setFixedWidth(240);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    filterRow->addWidget(m_filter);
    m_filterMessage = new FilterMessage(panel);
    filterRow->addWidget(m_filterMessage, 4);
    filterRow->addStretch(1);
    column->addLayout(filterRow);

    // The model reads the JrNr field but shows it under the header "Bkst". The other headers match
    // their field names.
    m_list = new TableModel(
        &m_data.hulpT,
        {QStringLiteral("JrNr"), QStringLiteral("datum"), kDescription, QStringLiteral("Bedrag")},
        this);
    m_list->setHeaders(
        {QStringLiteral("Bkst"), QStringLiteral("datum"), kDescription, QStringLiteral("Bedrag")});
    m_listGrid = makeGrid(QStringLiteral("DBGrid2"), panel);
    m_listGrid->setModel(m_list);
    m_listGrid->setItemDelegate(new JournalGridDelegate(m_listGrid));
    // Column 2, the description, takes the remaining width. The others have fixed widths.
    m_listGrid->setColumnWidth(0, 60);
    m_listGrid->setColumnWidth(1, 90);
    m_listGrid->setColumnWidth(3, 110);
    m_listGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    column->addWidget(m_listGrid, 1);

    auto* print = new ColourButton(QStringLiteral("  Overzicht     "), panel);
    print->setObjectName(QStringLiteral("SRColorButton1"));
    ReadOnlyLock::markSafe(print);
    connect(print, &QPushButton::clicked, this, [this] { SRColorButton1Click(); });
    column->addWidget(print, 0, Qt::AlignLeft);
    return panel;
}

void AccountOverviewWindow::selectAccountRow(int row)
{
    m_following = true;
    // A row outside the model, such as -1 when the table has no current record, leaves the grid's
    // selection as it is.
    if (row >= 0 && row < m_accounts->rowCount()) {
        const QModelIndex index = m_accounts->index(row, 0);
        m_accountGrid->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_accountGrid->scrollTo(index);
    }
    m_following = false;
}

void AccountOverviewWindow::SRColorButton2Click()
{
    Table& accounts = m_data.rekeningtabel;
    const QModelIndex current = m_accountGrid->currentIndex();
    // With no current cell in the grid, the table's own current record is used.
    const int row = current.isValid() ? current.row() : accounts.row();
    // With no valid row, nothing changes: the labels and the list keep what they showed before.
    if (row < 0 || row >= m_accounts->rowCount())
        return;
    const int number = m_accounts->numberAt(row);
    const QString name = m_accounts->index(row, 0).data().toString();
    // EditRole gives the stored number rather than the formatted text, so it can be kept and
    // formatted again later.
    const double balance = m_accounts->index(row, 1).data(Qt::EditRole).toDouble();
    m_name->setText(name);
    // Kept so that onShow can format it again with the current separators.
    m_shownBalance = balance;
    m_balance->setText(AmountFormat::format(balance));
    // The build for this account number runs through runAction, which receives its Result.
    runAction([&] { return m_mutations.build(number); });
}

// The filter matches the description field with LIKE against the typed text. The outcome is shown
// in the message beside the box.
void AccountOverviewWindow::Edit1Change()
{
    // Said beside the box, not in a box that would take the keyboard from the typist.
    m_filterMessage->showResult(BuildSearchFilter(
        m_data.hulpT, 1, {kDescription}, {m_filter->text()}, {QStringLiteral("LIKE")}, true));
}

void AccountOverviewWindow::SRColorButton1Click()
{
    // Without a report handed over through setPrint, or while it is not available, the button does
    // nothing.
    if (!m_print || !m_print->Available())
        return;
    // The print uses the texts the labels show, so it names the account and balance of the list
    // that was last built.
    m_print->setAccount(m_name->text(), m_balance->text());
    ReportPreviewDialog::previewOrExplain(*m_print, *this);
}

void AccountOverviewWindow::onShow()
{
    refreshTitle();
    // Made before the settings were read; the separators may have changed since.
    m_balance->setText(AmountFormat::format(m_shownBalance));
    // The accounts table may have moved while the page was hidden, so the grid catches up with it
    // here.
    selectAccountRow(m_data.rekeningtabel.row());
}

void AccountOverviewWindow::onClose()
{
    {
        // The blocker keeps clear() from firing textChanged, which would build a new, empty filter
        // through Edit1Change.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
    }
    m_filterMessage->clearMessage();
    // Clearing the box alone leaves hulpT filtered, so the filter text is emptied and filtering is
    // switched off as well.
    m_data.hulpT.setFilter(QString());
    m_data.hulpT.setFiltered(false);
}
