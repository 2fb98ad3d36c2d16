/*
 * Enters the opening balance in two independent halves, each with its own entry row, choice group
 * and post button. The left half posts to a bank, cash or inventory account, the right half to the
 * bills to pay or to receive, both against the equity account. Both halves show the equity
 * account's name and balance, and showBalances refreshes them together after every post. A post
 * needs a non-zero amount and a chosen option in its own half only.
 */
#include "gui/setup/opening_balance_window.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/books/account_book.h"
#include "gui/setup/balance_display.h"
#include "gui/setup/two_choice_form.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"

namespace {
// The same note stands under both headings, since both halves post against equity.
const QString equityNote = QStringLiteral("Er wordt geboekt t.o.v. het eigen vermogen");
// Bank 1 to 9 and kas 1 to 5; the inventory accounts follow them.
constexpr int BankAndCashOptions = 14;

// Twenty-three captions: Bank 1, bank 2 to 4, Bank 5 to 9 (options 0-8), kas 1 to 4 and Kas 5
// (9-13), Inventaris 1 to 9 (14-22).
QStringList financialCaptions()
{
    QStringList captions{QStringLiteral("Bank 1"), QStringLiteral("bank 2"),
                         QStringLiteral("bank 3"), QStringLiteral("bank 4")};
    for (int bank = 5; bank <= 9; ++bank)
        captions << QStringLiteral("Bank %1").arg(bank);
    for (int cash = 1; cash <= 4; ++cash)
        captions << QStringLiteral("kas %1").arg(cash);
    captions << QStringLiteral("Kas 5");
    for (int inventory = 1; inventory <= 9; ++inventory)
        captions << QStringLiteral("Inventaris %1").arg(inventory);
    return captions;
}

QList<int> financialAccounts()
{
    QList<int> accounts;
    for (int option = 0; option < OpeningBalance::FinancialOptions; ++option)
        accounts << OpeningBalance::financialAccountForOption(option);
    return accounts;
}

// Options 0 and 1 match the captions Nog te betalen and Nog te ontvangen in that order.
QList<int> openItemAccounts()
{
    return {OpeningBalance::openItemAccountForOption(0),
            OpeningBalance::openItemAccountForOption(1)};
}
} // namespace

OpeningBalanceWindow::OpeningBalanceWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Invoer start balans"),
           QStringLiteral("5.2 START BALANS"), parent),
      m_book(m_data, m_ledger)
{
    buildFrame(buildContent());
    m_financialEntry->description()->setText(QStringLiteral("Beginbalans"));
    // Both halves start on their first option, and no option is ever cleared.
    m_financial->setCheckedOption(0);
    m_openItems->setCheckedOption(0);
    // Each half's amount and group drive both buttons; updatePostButtons sets each button from its
    // own half alone.
    for (AmountEdit* amount : {m_financialEntry->amount(), m_openItemEntry->amount()})
        connect(amount, &AmountEdit::valueChanged, this, &OpeningBalanceWindow::updatePostButtons);
    for (BalanceRadioGroup* group : {m_financial, m_openItems})
        connect(group, &BalanceRadioGroup::choiceChanged, this,
                &OpeningBalanceWindow::updatePostButtons);
    connect(m_postFinancial, &QPushButton::clicked, this, &OpeningBalanceWindow::postFinancial);
    connect(m_postOpenItem, &QPushButton::clicked, this, &OpeningBalanceWindow::postOpenItem);
}

QWidget* OpeningBalanceWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(24);
    // The two halves share the width equally.
    columns->addWidget(buildFinancialHalf(content), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildOpenItemHalf(content));
    right->addSpacing(16);
    right->addWidget(instructions(
        {QStringLiteral("1. Kies de juiste datum"), QStringLiteral("2. Pas de omschrijving aan"),
         QStringLiteral("3. Vul het bedrag in"), QStringLiteral("4. Klik je juiste rekening aan"),
         QStringLiteral("5. Klik op doorboeken")},
        content));
    right->addStretch(1);
    columns->addLayout(right, 1);
    return content;
}

QWidget* OpeningBalanceWindow::buildFinancialHalf(QWidget* parent)
{
    auto* half = new QWidget(parent);
    auto* column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boldLabel(QStringLiteral("INVOER FINANCIELE REKENINGEN"), half));
    column->addWidget(new QLabel(equityNote, half));
    m_financialEntry = new EntryRow(QStringLiteral("DateTimePicker1"), QStringLiteral("Edit1"),
                                    QStringLiteral("RxCalcEdit1"), half);
    column->addWidget(m_financialEntry);
    column->addWidget(buildEquityRow(0, half));
    // Banks and cash beside the inventory: 23 options under each other would push the post
    // button off a laptop's screen.
    m_financial = new BalanceRadioGroup(QString(), financialCaptions(), half, BankAndCashOptions);
    m_financial->setObjectName(QStringLiteral("RadioGroup1"));
    m_financial->setBalanceHeading(QStringLiteral(" SALDO "));
    column->addWidget(m_financial);
    m_postFinancial =
        postButton(QStringLiteral(" Doorboeken     "), half, QStringLiteral("SRColorButton2"));
    column->addWidget(m_postFinancial, 0, Qt::AlignLeft);
    column->addStretch(1);
    return half;
}

QWidget* OpeningBalanceWindow::buildOpenItemHalf(QWidget* parent)
{
    auto* half = new QWidget(parent);
    auto* column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boldLabel(QStringLiteral("INVOER NOG TE BETALEN/ONTVANGEN"), half));
    column->addWidget(new QLabel(equityNote, half));
    m_openItemEntry = new EntryRow(QStringLiteral("DateTimePicker2"), QStringLiteral("Edit2"),
                                   QStringLiteral("RxCalcEdit2"), half);
    column->addWidget(m_openItemEntry);
    column->addWidget(buildEquityRow(1, half));
    m_openItems = new BalanceRadioGroup(
        QString(), {QStringLiteral("Nog te betalen"), QStringLiteral("Nog te ontvangen")}, half);
    m_openItems->setObjectName(QStringLiteral("RadioGroup2"));
    m_openItems->setBalanceHeading(QStringLiteral(" SALDO "));
    column->addWidget(m_openItems);
    m_postOpenItem =
        postButton(QStringLiteral(" Doorboeken     "), half, QStringLiteral("SRColorButton1"));
    column->addWidget(m_postOpenItem, 0, Qt::AlignLeft);
    return half;
}

// The half index, 0 or 1, chooses which entry of the name and balance arrays this row fills.
QWidget* OpeningBalanceWindow::buildEquityRow(int half, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    // The name field is read-only and never takes focus, so tabbing passes straight from the entry
    // row to the choices.
    m_equityNames[half] = new QLineEdit(QStringLiteral("Eigen vermogen"), row);
    m_equityNames[half]->setObjectName(QStringLiteral("equityName%1").arg(half + 1));
    m_equityNames[half]->setReadOnly(true);
    m_equityNames[half]->setFocusPolicy(Qt::NoFocus);
    m_equityBalances[half] = boldLabel(QString(), row);
    m_equityBalances[half]->setObjectName(QStringLiteral("equityBalance%1").arg(half + 1));
    m_equityBalances[half]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized for the widest expected balance, so the row does not shift as the equity balance
    // changes.
    m_equityBalances[half]->setMinimumWidth(
        m_equityBalances[half]->fontMetrics().horizontalAdvance(QStringLiteral("-000,000,000.00")));
    line->addWidget(m_equityNames[half], 1);
    line->addWidget(m_equityBalances[half]);
    return row;
}

// Each half is judged only on its own amount and its own choice.
bool OpeningBalanceWindow::canPostFinancial() const
{
    return !m_financialEntry->amount()->isZero() && m_financial->checkedOption() >= 0;
}

bool OpeningBalanceWindow::canPostOpenItem() const
{
    return !m_openItemEntry->amount()->isZero() && m_openItems->checkedOption() >= 0;
}

void OpeningBalanceWindow::updatePostButtons()
{
    m_postFinancial->setEnabled(canPostFinancial());
    m_postOpenItem->setEnabled(canPostOpenItem());
}

// Posts one financial account against equity; the open-item half is left untouched.
void OpeningBalanceWindow::postFinancial()
{
    if (!canPostFinancial())
        return;
    const EntryRow& entry = *m_financialEntry;
    const Result result = runAction([&] {
        return m_book.postFinancialAccount(m_financial->checkedOption(),
                                           entry.description()->text(), entry.date()->date(),
                                           entry.amount()->value());
    });
    if (!result)
        return;
    showBalances();
    // A zero amount disables this half's button until a new amount is typed.
    m_financialEntry->amount()->setValue(0.0);
    // The journal number comes from this post's result rather than being looked up again.
    showLastNumber(result.lastJournalNumber);
    showUnplacedNotice();
}

void OpeningBalanceWindow::postOpenItem()
{
    if (!canPostOpenItem())
        return;
    const EntryRow& entry = *m_openItemEntry;
    const Result result = runAction([&] {
        return m_book.postOpenItem(m_openItems->checkedOption(), entry.description()->text(),
                                   entry.date()->date(), entry.amount()->value());
    });
    if (!result)
        return;
    showBalances();
    m_openItemEntry->amount()->setValue(0.0);
    showLastNumber(result.lastJournalNumber);
    showUnplacedNotice();
}

void OpeningBalanceWindow::showBalances()
{
    const AccountBook book = AccountBook::read(m_data);
    BalanceDisplay::fill(*m_financial, book, financialAccounts());
    BalanceDisplay::fill(*m_openItems, book, openItemAccounts());
    // One equity entry feeds both halves, so they always show the same name and balance.
    const AccountEntry equity = book.entry(OpeningBalance::EquityAccount);
    for (int half = 0; half < 2; ++half) {
        m_equityNames[half]->setText(equity.Naam);
        m_equityBalances[half]->setText(BalanceDisplay::textFor(equity.saldo));
        QPalette palette = m_equityBalances[half]->palette();
        // The balance text takes the colour BalanceDisplay gives for its value, the same helper
        // used for the groups.
        palette.setColor(QPalette::WindowText, BalanceDisplay::colourFor(equity.saldo));
        m_equityBalances[half]->setPalette(palette);
    }
}

void OpeningBalanceWindow::onShow()
{
    refreshTitle();
    showBalances();
    showLastNumber();
    // Both amount fields are redrawn on every show, since each half keeps its own.
    m_financialEntry->amount()->reformat();
    m_openItemEntry->amount()->reformat();
    updatePostButtons();
}
