/*
 * Settles open receivables or payables, chosen by Kind::receivables. items() and openItemAccount()
 * switch between the receivables and payables tables and accounts. A grid bound to that table lets
 * the user pick an item, which fills the description and amount. The grid also lets the user mark
 * rows for merging and delete one, and three LIKE filter boxes narrow the table. post() settles
 * the table's current row against the chosen financial option inside runAction, then refreshes
 * balances. Closing clears the entry row and the filter boxes and lifts the table filter.
 */
#include "gui/entry/open_item_settling_window.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/data/data_module.h"
#include "core/entry/entry_balances.h"
#include "core/entry/open_item_marks.h"
#include "core/ledger/ledger.h"
#include "core/store/table_model.h"
#include "gui/app/dialogs.h"
#include "gui/entry/open_item_grid.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"
#include "gui/widgets/filter_message.h"

namespace {
// Fifteen start-up captions whose index is the option number; showBalances overwrites them with
// account names from the accounts table.
QStringList financialCaptions()
{
    return {
        QStringLiteral("Bank 1"), QStringLiteral("bank 2"), QStringLiteral("bank 3"),
        QStringLiteral("Bank 4"), QStringLiteral("Bank 5"), QStringLiteral("Bank 6"),
        QStringLiteral("Bank 7"), QStringLiteral("Bank 8"), QStringLiteral("Bank 9"),
        QStringLiteral("kas 1"),  QStringLiteral("kas 2"),  QStringLiteral("kas 3"),
        QStringLiteral("kas 4"),  QStringLiteral("Kas 5"),  QStringLiteral("stortingverschillen")};
}

// Field names in the same order as the filter boxes and as the operator list passed in
// applyFilter.
const QStringList filterFields{QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
                               QStringLiteral("Bedrag")};

} // namespace

OpenItemSettlingWindow::OpenItemSettlingWindow(Kind kind, PageContext& context, QWidget* parent)
    : Page(context, kind.formName, kind.caption, kind.helpHeading, parent), m_kind(std::move(kind))
{
    // buildContent() runs first as the argument, creating m_entry, m_financial, m_post and m_grid
    // before the connects below.
    buildFrame(buildContent(), {.shortcuts = m_kind.shortcuts});
    // Option 0 is chosen once, at start-up; the window never clears it.
    m_financial->setCheckedOption(0);
    connect(m_entry->amount(), &AmountEdit::valueChanged, this,
            &OpenItemSettlingWindow::updatePostButton);
    // canPost() depends on the record count, so any reset, insert or removal re-evaluates the
    // button; removing the last item disables it.
    Table& table = items();
    connect(&table, &Table::recordsReset, this, &OpenItemSettlingWindow::updatePostButton);
    connect(&table, &Table::rowInserted, this, &OpenItemSettlingWindow::updatePostButton);
    connect(&table, &Table::rowRemoved, this, &OpenItemSettlingWindow::updatePostButton);
    connect(m_post, &QPushButton::clicked, this, &OpenItemSettlingWindow::post);
    connect(m_grid, &OpenItemGrid::rowClicked, this, &OpenItemSettlingWindow::pickItem);
    connect(m_grid, &OpenItemGrid::markPressed, this, &OpenItemSettlingWindow::toggleMark);
    connect(m_grid, &OpenItemGrid::deletePressed, this, &OpenItemSettlingWindow::deleteCurrentItem);
}

// Every method reaches the item table through here, so the receivables/payables choice is made in
// one place.
Table& OpenItemSettlingWindow::items() const
{
    return m_kind.receivables ? m_data.ontvangentabel : m_data.betalentabel;
}

// The account number also appears in the message shown after a deletion.
int OpenItemSettlingWindow::openItemAccount() const
{
    return m_kind.receivables ? FinancialOptions::Receivables : FinancialOptions::Payables;
}

QWidget* OpenItemSettlingWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);

    auto* left = new QVBoxLayout;
    // Stretch 1 gives the grid all spare height in the left column.
    left->addWidget(buildGridPanel(content), 1);
    left->addWidget(buildEntryRow(QStringLiteral("DateTimePicker1"), QStringLiteral("Edit1"),
                                  QStringLiteral("RxCalcEdit1"), content));
    m_entry->description()->setMaxLength(255);
    left->addWidget(buildFilterPanel(content));
    columns->addLayout(left, 5);

    auto* right = new QVBoxLayout;
    auto* openRow = new QHBoxLayout;
    // Start-up caption. For payables showBalances replaces it with the account's name; for
    // receivables this text stays.
    m_openCaption = boldLabel(m_kind.receivables ? QStringLiteral("Nog te ontvangen")
                                                 : QStringLiteral("Nog te betalen"),
                              content);
    m_openCaption->setObjectName(QStringLiteral("openItemCaption"));
    m_openBalance = boldLabel(QString(), content);
    m_openBalance->setObjectName(QStringLiteral("openItemBalance"));
    m_openBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    openRow->addWidget(m_openCaption);
    openRow->addWidget(m_openBalance, 1);
    right->addLayout(openRow);
    m_financial = new BalanceRadioGroup(QString(), financialCaptions(), content);
    m_financial->setObjectName(QStringLiteral("RadioGroup1"));
    m_financial->setBalanceHeading(QStringLiteral(" SALDO "));
    right->addWidget(m_financial);
    right->addWidget(buildInstructions(content));
    // Caption comes from the Kind, so each window names its own action.
    m_post = postButton(m_kind.postCaption, content);
    right->addWidget(m_post, 0, Qt::AlignLeft);
    right->addStretch(1);
    columns->addLayout(right, 3);
    return content;
}

QWidget* OpenItemSettlingWindow::buildGridPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new OpenItemGrid(panel);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The model shows these four columns of the same table that items() returns, so grid rows and
    // table rows correspond.
    m_model = new TableModel(&items(),
                             {QStringLiteral("Sel"), QStringLiteral("Datum"),
                              QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")},
                             this);
    m_grid->bind(m_model);
    m_grid->setMinimumSize(520, 300);
    layout->addWidget(m_grid, 1);

    auto* mergeRow = new QHBoxLayout;
    mergeRow->addWidget(
        boldLabel(QStringLiteral("Selecteer (S-toets) twee posten om samen te voegen"), panel));
    auto* merge = new ColourButton(m_kind.mergeCaption, panel);
    merge->setObjectName(QStringLiteral("SRColorButton6"));
    connect(merge, &QPushButton::clicked, this, &OpenItemSettlingWindow::mergeMarked);
    mergeRow->addWidget(merge);
    mergeRow->addStretch(1);
    layout->addLayout(mergeRow);
    return panel;
}

QWidget* OpenItemSettlingWindow::buildFilterPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->addWidget(boldLabel(QStringLiteral("FILTER OPENSTAANDE POSTEN"), panel), 0, 0, 1, 3);
    for (int i = 0; i < filterFields.size(); ++i) {
        grid->addWidget(boldLabel(filterFields[i], panel), 1, i);
        auto* box = new QLineEdit(panel);
        // Named Edit2 to Edit4, because Edit1 is the description box of the entry row.
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        // Every keystroke in any box rebuilds the filter from all three boxes.
        connect(box, &QLineEdit::textChanged, this, &OpenItemSettlingWindow::applyFilter);
        grid->addWidget(box, 2, i);
        m_filters.append(box);
    }
    m_filterMessage = new FilterMessage(panel);
    grid->addWidget(m_filterMessage, 3, 0, 1, int(filterFields.size()));
    // Only the middle (Omschrijving) column stretches.
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* OpenItemSettlingWindow::buildInstructions(QWidget* parent)
{
    QWidget* box =
        instructions({QStringLiteral("1. Selecteer de juiste openstaande post"),
                      QStringLiteral("2. Kies de juiste datum"),
                      QStringLiteral("3. Pas eventueel de omschrijving aan"),
                      QStringLiteral("4. Pas eventueel het bedrag aan"), m_kind.accountInstruction,
                      QStringLiteral("6. Klik op doorboeken")},
                     parent);
    box->layout()->setContentsMargins(0, 8, 0, 8);
    return box;
}

bool OpenItemSettlingWindow::canPost() const
{
    // The financial option is set once in the constructor and never cleared, so only the amount
    // and the presence of items decide. An empty table disables the button.
    return !m_entry->amount()->isZero() && items().recordCount() > 0;
}

void OpenItemSettlingWindow::updatePostButton()
{
    m_post->setEnabled(canPost());
}

void OpenItemSettlingWindow::post()
{
    if (!canPost())
        return;
    // The option index is turned into an account number before booking.
    const int account = m_options.accountForOption(m_financial->checkedOption());
    // Both branches settle the table's current row, which is the item last picked in the grid.
    const auto settle = [&] {
        return m_kind.receivables
                   ? m_posting.settleReceivable(items().currentRowId(), account,
                                                m_entry->description()->text(),
                                                m_entry->date()->date(), m_entry->amount()->value())
                   : m_posting.settlePayable(items().currentRowId(), account,
                                             m_entry->description()->text(),
                                             m_entry->date()->date(), m_entry->amount()->value());
    };
    // On failure the description and amount stay as typed.
    if (!runAction(settle))
        return;
    showBalances();
    m_entry->amount()->setValue(0.0);
    m_entry->description()->clear();
    showLastNumber();
    showProcessedNotice();
    // Re-evaluated after the booking, which may have removed items from the table.
    updatePostButton();
}

// Rows outside the table are ignored. The model moves first because asString and asFloat take no
// row and read the current record.
void OpenItemSettlingWindow::pickItem(int row)
{
    Table& table = items();
    if (row < 0 || row >= table.recordCount())
        return;
    m_model->setCurrentRow(row);
    m_entry->description()->setText(table.asString(QStringLiteral("Omschrijving")));
    m_entry->amount()->setValue(table.asFloat(QStringLiteral("Bedrag")));
}

void OpenItemSettlingWindow::toggleMark()
{
    // A failure is reported only when there are items, so pressing the mark key on an empty grid
    // stays silent.
    const Result toggled = OpenItemMarks::toggleMark(items());
    if (!toggled && items().recordCount() > 0)
        reportFailure(toggled.error);
}

void OpenItemSettlingWindow::mergeMarked()
{
    // The outcome carries both a count and an error, so both are checked independently below.
    const OpenItemMarks::MergeOutcome outcome =
        OpenItemMarks::mergeMarked(m_data.Database1, items());
    // When at least one row was marked, the entry row is cleared, even if an error is also
    // reported.
    if (outcome.marked > 0) {
        m_entry->description()->clear();
        m_entry->amount()->setValue(0.0);
    }
    if (!outcome.error.isEmpty())
        reportFailure(outcome.error);
}

void OpenItemSettlingWindow::deleteCurrentItem()
{
    Table& table = items();
    // No current record means nothing to delete and no question is asked.
    if (table.currentRowId() < 0)
        return;
    if (!dialogs().question(this, QStringLiteral("Record verwijderen?"),
                            QStringLiteral("Bevestiging")))
        return;
    // deleteRecord acts on the current record; on failure the table's own error text is shown and
    // no notice follows.
    if (!table.deleteRecord()) {
        reportFailure(table.lastError());
        return;
    }
    // Deleting books nothing, so the account now differs from its list; say so at once
    // rather than leave it to the main window's warning.
    dialogs().information(
        this, QStringLiteral("De post is verwijderd, maar rekening %1 (%2) is niet aangepast en "
                             "wijkt nu af van de openstaande posten. Maak in Journaalmutaties een "
                             "\"Tegenboeking\" van de oorspronkelijke boeking van deze post; die "
                             "brengt de rekening weer in orde.")
                  .arg(openItemAccount())
                  .arg(m_kind.receivables ? QStringLiteral("nog te ontvangen")
                                          : QStringLiteral("nog te betalen")));
}

// Values are gathered in box order to match filterFields, with one LIKE operator per field.
void OpenItemSettlingWindow::applyFilter()
{
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_filters))
        values << box->text();
    // Said beside the boxes, not in a box that would take the keyboard from the typist.
    m_filterMessage->showResult(BuildSearchFilter(
        items(), int(filterFields.size()), filterFields, values,
        {QStringLiteral("LIKE"), QStringLiteral("LIKE"), QStringLiteral("LIKE")}, true));
}

// Option balances come from the accounts table by option index. The open-item account is read
// separately for the caption and balance beside it.
void OpenItemSettlingWindow::showBalances()
{
    const QList<BalanceRow> options = EntryBalances::optionRows(m_data.rekeningtabel, m_options);
    for (int option = 0; option < options.size(); ++option) {
        // The differences account is neither good nor bad news: always grey.
        const QColor colour = options[option].account == FinancialOptions::Differences
                                  ? EntryBalances::grey()
                                  : options[option].colour;
        m_financial->setOptionCaption(option, options[option].name);
        m_financial->setBalance(option, options[option].amountText, colour);
    }
    const BalanceRow open = EntryBalances::read(m_data.rekeningtabel, openItemAccount(), false);
    // Only payables takes the account name; receivables keeps the fixed caption set in
    // buildContent.
    if (!m_kind.receivables)
        m_openCaption->setText(open.name);
    m_openBalance->setText(open.amountText);
    // The colour is set through the label's palette, as WindowText, rather than through a style
    // sheet.
    QPalette palette = m_openBalance->palette();
    palette.setColor(QPalette::WindowText, open.colour);
    m_openBalance->setPalette(palette);
}

void OpenItemSettlingWindow::onShow()
{
    // Neither the financial choice nor the filters are reset here; showing the window keeps what
    // was there before.
    showBalances();
    showLastNumber();
    refreshTitle();
    m_entry->amount()->reformat();
    updatePostButton();
}

void OpenItemSettlingWindow::onClose()
{
    m_entry->description()->clear();
    m_entry->amount()->setValue(0.0);
    // The signal blocker keeps each clear() from running applyFilter; the table filter is reset
    // once below instead.
    for (QLineEdit* box : std::as_const(m_filters)) {
        const QSignalBlocker block(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    // The filter text is emptied and filtering is switched off, so the table shows all items again
    // for the next visit.
    items().setFilter(QString());
    items().setFiltered(false);
    // The amount was just set to zero, so this disables the post button.
    updatePostButton();
}
