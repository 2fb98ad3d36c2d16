#include "gui/entry/account_entry_window.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/data_module.h"
#include "core/entry/entry_balances.h"
#include "core/settings/settings.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"
#include "gui/widgets/separator_check_list.h"

namespace {
QStringList financialCaptions(const QString& last)
{
    QStringList captions{QStringLiteral("Bank 1")};
    for (int bank = 2; bank <= 9; ++bank)
        captions << QStringLiteral("bank %1").arg(bank);
    for (int cash = 1; cash <= 5; ++cash)
        captions << QStringLiteral("kas %1").arg(cash);
    captions << last;
    return captions;
}
} // namespace

AccountEntryWindow::AccountEntryWindow(AccountEntryKind kind, PageContext& context, QWidget* parent)
    : Page(context, kind.formName, kind.caption, kind.helpHeading, parent),
      m_posting(m_data, m_ledger), m_kind(std::move(kind)), m_layout(m_kind.listBase),
      m_options(m_kind.lastFinancialAccount)
{
    buildFrame(buildContent(), {.shortcuts = m_kind.shortcuts});
    m_entry->description()->installEventFilter(this);
    connect(m_entry->amount(), &AmountEdit::valueChanged, this,
            &AccountEntryWindow::updatePostButton);
    connect(m_list, &SeparatorCheckList::checkedRowChanged, this,
            &AccountEntryWindow::updatePostButton);
    connect(m_financial, &BalanceRadioGroup::choiceChanged, this,
            &AccountEntryWindow::updatePostButton);
    connect(m_post, &QPushButton::clicked, this, &AccountEntryWindow::post);
    setKeyboardOrder();
}

void AccountEntryWindow::setKeyboardOrder()
{
    // Tab follows the numbered steps and ends at "Doorboeken", where Enter posts; the list
    // leaves Tab to the window and is walked with the arrow keys, the financial accounts too.
    m_list->setTabKeyNavigation(false);
    m_post->setAutoDefault(true);
    QList<QWidget*> order{m_entry->date(), m_entry->description(), m_entry->amount(), m_list};
    for (int option = 0; m_financial->option(option); ++option)
        order << m_financial->option(option);
    order << m_post;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget* AccountEntryWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);

    auto* left = new QVBoxLayout;
    left->addWidget(buildEntryRow(QStringLiteral("DateTimePicker2"), QStringLiteral("Edit2"),
                                  QStringLiteral("RxCalcEdit2"), content));
    // Free text: the journal keeps its first 40 characters, the memory the whole text.
    m_entry->description()->setMaxLength(255);
    left->addSpacing(12);
    left->addWidget(buildInstructions(content));
    left->addSpacing(12);
    m_post = postButton(QStringLiteral("Doorboeken     "), content);
    left->addWidget(m_post, 0, Qt::AlignLeft);
    left->addSpacing(12);
    m_extras = new QVBoxLayout;
    left->addLayout(m_extras);
    left->addStretch(1);
    columns->addLayout(left, 3);

    m_list = new SeparatorCheckList(content);
    m_list->setObjectName(QStringLiteral("RxCheckListBox1"));
    m_list->setRows(AccountListLayout::Rows, m_layout.separatorRows());
    m_list->setHeadings(m_kind.listHeading, QStringLiteral(" SALDO "));
    m_list->setMinimumWidth(380);
    // All 40 rows where the screen has room; on a laptop the list scrolls in itself, so
    // the post button and the financial accounts stay in view beside it.
    m_list->setPreferredRows(AccountListLayout::Rows);
    m_list->setMinimumHeight(m_list->verticalHeader()->defaultSectionSize() * 12);
    columns->addWidget(m_list, 4);

    m_financial = new BalanceRadioGroup(QStringLiteral(" Financiele rekeningen "),
                                        financialCaptions(m_kind.lastOptionCaption), content);
    m_financial->setObjectName(QStringLiteral("RadioGroup3"));
    m_financial->setBalanceHeading(QStringLiteral(" SALDO "));
    columns->addWidget(m_financial, 3, Qt::AlignTop);
    return content;
}

QWidget* AccountEntryWindow::buildInstructions(QWidget* parent)
{
    return instructions({QStringLiteral("1. Kies de juiste datum"),
                         QStringLiteral("2. Vul de omschrijving in"),
                         QStringLiteral("3. Vul het bedrag in"), m_kind.accountInstruction,
                         QStringLiteral("5. Klik op de juiste financiele rekening"),
                         QStringLiteral("6. Klik op doorboeken")},
                        parent);
}

QString AccountEntryWindow::descriptionFile() const
{
    return m_settings.DataDirectory() + QLatin1Char('/') +
           QLatin1String(m_kind.descriptionFileName);
}

bool AccountEntryWindow::canPost() const
{
    return !m_entry->amount()->isZero() && m_layout.isMemberRow(m_list->checkedRow()) &&
           m_financial->checkedOption() >= 0;
}

void AccountEntryWindow::updatePostButton()
{
    m_post->setEnabled(canPost());
}

void AccountEntryWindow::post()
{
    if (!canPost())
        return;
    // The row shown ticked is the row booked; the list keeps it the selected row too.
    const int row = m_list->checkedRow();
    const int listAccount = m_layout.accountForRow(row);
    const int financialAccount = m_options.accountForOption(m_financial->checkedOption());
    if (!runAction([&] { return book(listAccount, financialAccount); }))
        return;
    showBalances();
    m_entry->amount()->setValue(0.0);
    m_entry->description()->clear();
    showLastNumber();
    m_entry->date()->setFocus();
    showProcessedNotice();
    // The next posting to the same account needs only a new amount and financial choice.
    m_list->setCheckedRow(row);
    m_financial->clearChoice();
    updatePostButton();
}

void AccountEntryWindow::showBalances()
{
    const bool combined = m_settings.options().CombinedGroup440;
    const QList<BalanceRow> rows =
        EntryBalances::listRows(m_data.rekeningtabel, m_layout, m_kind.negateList, combined);
    for (int row = 0; row < rows.size(); ++row) {
        const BalanceRow& balance = rows[row];
        if (m_layout.isSeparatorRow(row)) {
            m_list->setRowTotal(row, balance.account ? balance.amountText : QString(),
                                balance.colour);
            continue;
        }
        m_list->setRowText(row, balance.name);
        m_list->setRowBalance(row, balance.amountText, balance.colour);
    }
    const QList<BalanceRow> options = EntryBalances::optionRows(m_data.rekeningtabel, m_options);
    for (int option = 0; option < options.size(); ++option) {
        m_financial->setOptionCaption(option, options[option].name);
        m_financial->setBalance(option, options[option].amountText, options[option].colour);
    }
}

void AccountEntryWindow::loadDescriptions()
{
    if (const QString error = m_memory.load(descriptionFile()); !error.isEmpty())
        reportFailure(error);
}

void AccountEntryWindow::onShow()
{
    loadDescriptions();
    showBalances();
    showLastNumber();
    refreshTitle();
    m_financial->clearChoice();
    m_entry->amount()->reformat();
    updatePostButton();
    // The first key typed goes to the first step, the date.
    m_entry->date()->setFocus(Qt::OtherFocusReason);
}

void AccountEntryWindow::onClose()
{
    rememberDescription();
    if (const QString error = m_memory.save(descriptionFile()); !error.isEmpty())
        reportFailure(error);
}

void AccountEntryWindow::rememberDescription()
{
    m_memory.remember(m_entry->description()->text());
}

bool AccountEntryWindow::typesCharacter(const QKeyEvent& press)
{
    // Only keys that type a character complete; Backspace, Tab, Enter and Shift do not, nor
    // a key pressed with Ctrl, Alt or Meta: Ctrl+A selects all, it types no "a".
    const int key = press.key();
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde)
        return false;
    return !(press.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void AccountEntryWindow::completeDescription()
{
    const QString typed = m_entry->description()->text();
    if (typed.isEmpty())
        return;
    const int found = m_memory.FindRememberedDescription(typed);
    if (found < 0)
        return;
    const int typedLength = qMin(int(typed.size()), int(DescriptionMemory::TypedLength));
    m_entry->description()->setText(m_memory.entry(found));
    m_entry->description()->setSelection(typedLength, 50);
}

bool AccountEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_entry->description()) {
        if (event->type() == QEvent::FocusOut) {
            rememberDescription();
            m_typingKeys.clear();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (typesCharacter(*press))
                m_typingKeys.insert(press->key());
            else
                m_typingKeys.remove(press->key());
        } else if (event->type() == QEvent::KeyRelease) {
            // Completion follows the release, as the typed character is in the box by then.
            // Judged by the press: Ctrl may be let go before the A of Ctrl+A.
            const auto* release = static_cast<QKeyEvent*>(event);
            if (!release->isAutoRepeat() && m_typingKeys.remove(release->key()))
                completeDescription();
        }
    }
    return Page::eventFilter(watched, event);
}
