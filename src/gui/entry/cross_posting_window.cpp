/*
 * Books transfers between the financial accounts: nine banks, five cash accounts and a last option
 * that m_options, built on FinancialOptions::Differences, turns into an account. The same captions
 * and balances appear in a "from" and a "to" BalanceRadioGroup. The amount's valueChanged signal
 * and both groups' choiceChanged signals keep the post button's enabled state equal to canPost().
 * post() books through EntryPosting::postCrossPosting inside runAction. On success it refreshes
 * the balances and the last number; in every case it clears the "to" choice.
 */
#include "gui/entry/cross_posting_window.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/data/data_module.h"
#include "core/entry/entry_balances.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/payables_settling_window.h"
#include "gui/entry/receivables_settling_window.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"

namespace {
// Fifteen start-up captions whose index is the option number. showBalances later replaces each
// caption with the account name read from the accounts table.
QStringList financialCaptions()
{
    QStringList captions{QStringLiteral("Bank 1")};
    for (int bank = 2; bank <= 9; ++bank)
        captions << QStringLiteral("bank %1").arg(bank);
    for (int cash = 1; cash <= 5; ++cash)
        captions << QStringLiteral("kas %1").arg(cash);
    captions << QStringLiteral("stortingverschillen");
    return captions;
}

// Shortcut row to the four other entry windows; the spaces in the captions are part of the button
// text.
const QList<Page::Shortcut> shortcuts{
    {"incomeShortcut", " Inkomsten      ", WindowId::of<IncomeEntryWindow>()},
    {"expensesShortcut", " Uitgaven        ", WindowId::of<ExpenseEntryWindow>()},
    {"receivablesShortcut", " Te ontvangen ", WindowId::of<ReceivablesSettlingWindow>()},
    {"payablesShortcut", " Te betalen      ", WindowId::of<PayablesSettlingWindow>()}};
} // namespace

CrossPostingWindow::CrossPostingWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Verwerken kruisposten"),
           QStringLiteral("1.5 KRUISPOSTEN"), parent)
{
    // buildContent() runs first as the argument, so m_entry, m_from, m_to and m_post exist before
    // the connects below use them.
    buildFrame(buildContent(), {.shortcuts = shortcuts});
    // post() never clears the description, so this default stays for the next transfer unless the
    // user edits it.
    m_entry->description()->setText(QString::fromLatin1(DefaultDescription));
    // "From" starts at the first bank account and is never cleared.
    m_from->setCheckedOption(0);
    connect(m_entry->amount(), &AmountEdit::valueChanged, this,
            &CrossPostingWindow::updatePostButton);
    // Both groups feed updatePostButton because canPost() compares their choices.
    connect(m_from, &BalanceRadioGroup::choiceChanged, this, &CrossPostingWindow::updatePostButton);
    connect(m_to, &BalanceRadioGroup::choiceChanged, this, &CrossPostingWindow::updatePostButton);
    connect(m_post, &QPushButton::clicked, this, &CrossPostingWindow::post);
}

QWidget* CrossPostingWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);

    auto* left = new QVBoxLayout;
    left->addWidget(buildEntryRow(QStringLiteral("DateTimePicker1"), QStringLiteral("Edit1"),
                                  QStringLiteral("RxCalcEdit1"), content));
    // Same 255-character limit as the other entry windows.
    m_entry->description()->setMaxLength(255);
    left->addSpacing(12);
    left->addWidget(buildInstructions(content));
    left->addSpacing(12);
    m_post = postButton(QStringLiteral(" Doorboeken     "), content);
    left->addWidget(m_post, 0, Qt::AlignLeft);
    left->addStretch(1);
    columns->addLayout(left, 3);

    // Each group gets its own copy of the same caption list, so option i means the same account in
    // both. canPost() relies on that when it compares indices.
    m_from = new BalanceRadioGroup(QStringLiteral("VAN REKENING"), financialCaptions(), content);
    m_from->setObjectName(QStringLiteral("RadioGroup1"));
    m_from->setBalanceHeading(QStringLiteral(" SALDO "));
    m_to = new BalanceRadioGroup(QStringLiteral(" NAAR REKENING "), financialCaptions(), content);
    m_to->setObjectName(QStringLiteral("RadioGroup2"));
    m_to->setBalanceHeading(QStringLiteral(" SALDO "));
    columns->addWidget(m_from, 3, Qt::AlignTop);
    columns->addWidget(m_to, 3, Qt::AlignTop);
    return content;
}

QWidget* CrossPostingWindow::buildInstructions(QWidget* parent)
{
    return instructions({QStringLiteral("1. Kies de juiste datum"),
                         QStringLiteral("2. Pas eventueel de omschrijving aan"),
                         QStringLiteral("3. Vul het bedrag in"),
                         QStringLiteral("4. Klik op de rekening waar het vanaf is gegaan"),
                         QStringLiteral("5. Klik op de rekening waar het naartoe is gegaan"),
                         QStringLiteral("6. Klik op doorboeken")},
                        parent);
}

// Example: "from" on option 0 (Bank 1) and "to" on option 0 is refused because the indices are
// equal; "to" on option 9 (kas 1) with a non-zero amount is accepted.
bool CrossPostingWindow::canPost() const
{
    return !m_entry->amount()->isZero() && m_to->checkedOption() >= 0 &&
           m_to->checkedOption() != m_from->checkedOption();
}

void CrossPostingWindow::updatePostButton()
{
    m_post->setEnabled(canPost());
}

// Unlike the account entry windows, a press is not ignored when canPost() is false: the "to"
// choice is still cleared below.
void CrossPostingWindow::post()
{
    if (canPost()) {
        const int from = m_options.accountForOption(m_from->checkedOption());
        const int to = m_options.accountForOption(m_to->checkedOption());
        // Account numbers are resolved before the lambda, so runAction only wraps the booking
        // itself.
        const Result result = runAction([&] {
            return m_posting.postCrossPosting(from, to, m_entry->description()->text(),
                                              m_entry->date()->date(), m_entry->amount()->value());
        });
        // On failure the amount stays as typed for another try; only the "to" choice is lost.
        if (result) {
            showBalances();
            m_entry->amount()->setValue(0.0);
            showLastNumber();
            showProcessedNotice();
        }
    }
    // Runs after a failed booking too, and when nothing was posted at all.
    m_to->clearChoice();
    updatePostButton();
}

// One read of the option rows serves both groups, so "from" and "to" always show identical
// balances for the same index.
void CrossPostingWindow::showBalances()
{
    const QList<BalanceRow> options = EntryBalances::optionRows(m_data.rekeningtabel, m_options);
    for (int option = 0; option < options.size(); ++option) {
        for (BalanceRadioGroup* group : {m_from, m_to}) {
            group->setOptionCaption(option, options[option].name);
            group->setBalance(option, options[option].amountText, options[option].colour);
        }
    }
}

// Unlike the account entry windows, nothing is loaded and focus is not moved. The "from" choice
// survives between visits while "to" starts empty.
void CrossPostingWindow::onShow()
{
    showBalances();
    showLastNumber();
    m_to->clearChoice();
    refreshTitle();
    m_entry->amount()->reformat();
    updatePostButton();
}
