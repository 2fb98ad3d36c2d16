/*
 * Lets the user rename accounts and set their always-show flag through a grid of the accounts
 * table, with a name box and checkbox below it that edit the account under the table's cursor. The
 * grid and the table cursor follow each other both ways: table signals reselect the grid row and
 * refill the boxes, and a row chosen in the grid moves the table through the model. Typing a name
 * or clicking the flag puts the record into edit and stores the value; that edit is posted before
 * printing and on close. Showing the window recomputes the group totals with the stored 440 group
 * option, and closing writes the checkbox back to the settings.
 */
#include "gui/setup/account_descriptions_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/setup/account_grid_model.h"
#include "gui/setup/account_row_delegate.h"
#include "gui/setup/table_navigator.h"
#include "gui/widgets/colour_button.h"
#include "report/banded_report.h"
#include "report/definitions/account_list_report.h"

namespace {
// The same field names the grid model lists as its second and fourth columns; every read and write
// of the edit boxes goes through them.
const QString NaamField = QStringLiteral("Naam");
const QString AltijdtonenField = QStringLiteral("Altijdtonen");
} // namespace

AccountDescriptionsWindow::AccountDescriptionsWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Wijzigen rekeningomschrijvingen"),
           QStringLiteral("5.1 REKENINGEN"), parent)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    bottom.helpCaption = " Help          ";
    buildFrame(buildContent(), bottom);

    Table& accounts = m_data.rekeningtabel;
    // The grid follows the table's new row first, so the boxes below are refilled for the record
    // the grid now marks.
    connect(&accounts, &Table::currentChanged, this, [this](int row) {
        selectCurrentRow(row);
        showCurrentAccount();
    });
    // The reset signal carries no row, so the row is read back from the table itself.
    connect(&accounts, &Table::recordsReset, this, [this] {
        selectCurrentRow(m_data.rekeningtabel.row());
        showCurrentAccount();
    });
    // Grid to table: a row picked in the grid moves the table's cursor through the model. The
    // check against the table's own row skips the call when the grid only moved because
    // selectCurrentRow followed the table.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != m_data.rekeningtabel.row())
                    m_model->setCurrentRow(current.row());
            });
    // textEdited fires only for typing, not for the setText in showCurrentAccount, so filling the
    // box never puts a record into edit.
    connect(m_name, &QLineEdit::textEdited, this, &AccountDescriptionsWindow::takeTypedName);
    // clicked, unlike toggled, is not emitted by setChecked, so showing an account's flag does not
    // write it back.
    connect(m_alwaysShow, &QCheckBox::clicked, this, &AccountDescriptionsWindow::takeAlwaysShow);
}

QWidget* AccountDescriptionsWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);

    auto* left = new QVBoxLayout;
    // The model reads the same table as the navigator and the edit boxes; the header captions
    // differ from the field names it reads, such as "Saldo" for saldo.
    m_model = new AccountGridModel(&m_data.rekeningtabel, this);
    m_model->setHeaders({QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("Saldo"),
                         QStringLiteral("Altijd tonen")});
    m_grid = new QTableView(content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new AccountRowDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid cannot edit; names and flags change only through the box and checkbox below it.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The name column takes whatever width the three fixed columns leave.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, 70);
    m_grid->setColumnWidth(2, 110);
    m_grid->setColumnWidth(3, 90);
    m_grid->setMinimumWidth(520);
    left->addWidget(m_grid, 1);
    // The navigator works on the table rather than the grid; the grid then follows through the
    // table's signals connected above.
    auto* navigator = new TableNavigator(m_data.rekeningtabel, content);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    left->addWidget(navigator);

    // A new user must see that the box below edits the account chosen in the grid.
    left->addSpacing(6);
    left->addWidget(boldLabel(QStringLiteral("Naam van de gekozen rekening:"), content));
    auto* editRow = new QHBoxLayout;
    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("DBEdit1"));
    // The width of the accounts' name field.
    m_name->setMaxLength(40);
    m_alwaysShow = new QCheckBox(QStringLiteral("Altijd tonen"), content);
    m_alwaysShow->setObjectName(QStringLiteral("DBCheckBox1"));
    editRow->addWidget(m_name, 1);
    editRow->addWidget(m_alwaysShow);
    left->addLayout(editRow);
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(buildExplanation(content));
    right->addSpacing(16);
    // Nothing recomputes when this box is toggled: onShow fills it from the settings and uses the
    // stored option for the totals, and onClose writes it back.
    m_combinedGroup =
        new QCheckBox(QStringLiteral("rekeningen 440 tm 455 als 1 groep (10 stuks)."), content);
    m_combinedGroup->setObjectName(QStringLiteral("CheckBox1"));
    right->addWidget(m_combinedGroup);
    right->addSpacing(16);
    auto* print = new ColourButton(QStringLiteral(" Afdrukken "), content);
    print->setObjectName(QStringLiteral("SRColorButton1"));
    connect(print, &QPushButton::clicked, this, &AccountDescriptionsWindow::printAccountList);
    right->addWidget(print, 0, Qt::AlignLeft);
    right->addStretch(1);
    columns->addLayout(right, 2);
    return content;
}

QWidget* AccountDescriptionsWindow::buildExplanation(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Each string becomes one label; the empty QString gives a blank line between the two
    // paragraphs.
    for (const QString& line : {QStringLiteral("Bij de rekeningen is aan te vinken of ze altijd"),
                                QStringLiteral("op de uitdraaien moeten worden getoond"),
                                QStringLiteral("ondanks dat het saldo NUL (0) is. "),
                                QStringLiteral("In de tabel Ja = altijd tonen"),
                                QStringLiteral("Nee = niet tonen indien saldo = 0"), QString(),
                                QStringLiteral("De rekeningnummers zoals 100, 110 zijn saldo "
                                               "rekeningen."),
                                QStringLiteral("Ze geven het totaal aan van de onderliggende "
                                               "rekeningen.")})
        column->addWidget(new QLabel(line, box));
    return box;
}

void AccountDescriptionsWindow::selectCurrentRow(int row)
{
    // A row outside the model, such as -1 when the table has no current record, leaves nothing
    // selected.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->clearSelection();
        return;
    }
    if (m_grid->currentIndex().row() != row)
        m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

void AccountDescriptionsWindow::showCurrentAccount()
{
    const Table& accounts = m_data.rekeningtabel;
    // recNo() above zero is taken as standing on a record; otherwise both controls are disabled,
    // the name is empty and the flag unchecked.
    const bool onAccount = accounts.isActive() && accounts.recNo() > 0;
    m_name->setEnabled(onAccount);
    m_alwaysShow->setEnabled(onAccount);
    const QString name = onAccount ? accounts.asString(NaamField) : QString();
    // Comparing first leaves the box, and the caret in it, alone when it already holds the name.
    if (m_name->text() != name)
        m_name->setText(name);
    m_alwaysShow->setChecked(onAccount && accounts.asBoolean(AltijdtonenField));
}

bool AccountDescriptionsWindow::startEditing()
{
    Table& accounts = m_data.rekeningtabel;
    // A record already in edit goes on being edited without a second edit() call.
    if (accounts.state() == Table::State::Edit)
        return true;
    // Only a real record is put into edit; a false result makes the callers drop the typed value.
    return accounts.recNo() > 0 && accounts.edit();
}

void AccountDescriptionsWindow::takeTypedName(const QString& name)
{
    if (startEditing())
        m_data.rekeningtabel.setValue(NaamField, name);
}

void AccountDescriptionsWindow::takeAlwaysShow(bool checked)
{
    if (startEditing())
        m_data.rekeningtabel.setValue(AltijdtonenField, checked);
}

void AccountDescriptionsWindow::recomputeGroupTotals()
{
    Table& accounts = m_data.rekeningtabel;
    // The account number is taken before the totals run, because the recomputation moves the
    // shared cursor; 0 stands for no record.
    const int before = accounts.recNo() > 0 ? accounts.asInteger(QStringLiteral("Nummer")) : 0;
    // The stored option, not the checkbox, decides how 441-445 and 451-455 are grouped. An error
    // is shown, but the cursor is still put back below; for example, standing on 441 before,
    // findNearest(441) returns there afterwards.
    if (const Result totals = m_ledger.RecomputeAllTotals(m_settings.options().CombinedGroup440);
        !totals)
        dialogs().error(this, totals.error);
    // The totals move the shared cursor; the user finds the account where it was.
    if (before > 0)
        accounts.findNearest(before);
    else
        accounts.first();
}

void AccountDescriptionsWindow::printAccountList()
{
    // A name or flag still in edit is stored before the report window opens.
    postPendingEdit();
    openWindow(WindowId(AccountListReport::ReportName));
}

void AccountDescriptionsWindow::postPendingEdit()
{
    Table& accounts = m_data.rekeningtabel;
    // Posting is tried only while the record is in edit; a failed post is reported with the
    // table's own error text.
    if (accounts.state() == Table::State::Edit && !accounts.post())
        dialogs().error(this, accounts.lastError());
}

void AccountDescriptionsWindow::writeGroupSetting()
{
    // The in-memory option is changed before writing, so it keeps the new value even when writing
    // the options fails.
    m_settings.options().CombinedGroup440 = m_combinedGroup->isChecked();
    const Result result = m_settings.writeOptions();
    if (!result)
        dialogs().error(this, result.error);
}

void AccountDescriptionsWindow::onShow()
{
    refreshTitle();
    m_combinedGroup->setChecked(m_settings.options().CombinedGroup440);
    // The checkbox is set from the settings first; recomputing the totals moves the cursor, so the
    // grid row and the boxes are synchronised only after it.
    recomputeGroupTotals();
    selectCurrentRow(m_data.rekeningtabel.row());
    showCurrentAccount();
    m_grid->setFocus();
}

void AccountDescriptionsWindow::onClose()
{
    // The pending edit is posted before the setting is written, and each reports its own failure.
    postPendingEdit();
    writeGroupSetting();
}
