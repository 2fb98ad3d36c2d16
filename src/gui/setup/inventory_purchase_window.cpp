/*
 * Records a purchase of inventory, paid from a bank or cash account or booked as a bill to pay.
 * One group picks the inventory account, the other the financial source; posting needs a non-zero
 * amount and a choice in both. InventoryPurchase::post books it inside runAction, after which the
 * balances are reread and the entry row is cleared for the next purchase. The source choice is
 * cleared both after every post and on each show, so it must be picked anew every time.
 */
#include "gui/setup/inventory_purchase_window.h"

#include <QDateEdit>
#include <QHBoxLayout>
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
QStringList inventoryCaptions()
{
    QStringList captions;
    for (int option = 1; option <= InventoryPurchase::InventoryOptions; ++option)
        captions << QStringLiteral(" %1").arg(option);
    return captions;
}

// Fifteen captions in option order: Bank 1, bank 2 to 9, kas 1 to 5, then Nog te betalen as the
// last option.
QStringList financialCaptions()
{
    QStringList captions{QStringLiteral("Bank 1")};
    for (int bank = 2; bank <= 9; ++bank)
        captions << QStringLiteral("bank %1").arg(bank);
    for (int cash = 1; cash <= 5; ++cash)
        captions << QStringLiteral("kas %1").arg(cash);
    captions << QStringLiteral("Nog te betalen");
    return captions;
}

// The account for each inventory option from 0 upward, lined up by position with
// inventoryCaptions.
QList<int> inventoryAccounts()
{
    QList<int> accounts;
    for (int option = 0; option < InventoryPurchase::InventoryOptions; ++option)
        accounts << InventoryPurchase::inventoryAccountForOption(option);
    return accounts;
}

QList<int> financialAccounts()
{
    QList<int> accounts;
    for (int option = 0; option < InventoryPurchase::FinancialOptions; ++option)
        accounts << InventoryPurchase::financialAccountForOption(option);
    return accounts;
}
} // namespace

InventoryPurchaseWindow::InventoryPurchaseWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Verwerken inkoop inventaris"),
           QStringLiteral("1.6 INKOOP INVENTARIS"), parent),
      m_book(m_data, m_ledger)
{
    buildFrame(buildContent());
    connect(m_entry->amount(), &AmountEdit::valueChanged, this,
            &InventoryPurchaseWindow::updatePostButton);
    // Either choice or the amount changing re-evaluates whether the post button can be used.
    for (BalanceRadioGroup* group : {m_inventory, m_financial})
        connect(group, &BalanceRadioGroup::choiceChanged, this,
                &InventoryPurchaseWindow::updatePostButton);
    connect(m_post, &QPushButton::clicked, this, &InventoryPurchaseWindow::post);
}

QWidget* InventoryPurchaseWindow::buildContent()
{
    const TwoChoiceForm form = TwoChoiceForm::build(
        this, {QStringLiteral(" Investering rekeningen"), inventoryCaptions()},
        {QStringLiteral(" Financiele rekeningen"), financialCaptions()},
        {QStringLiteral("1. Kies de juiste datum"), QStringLiteral("2. Vul de omschrijving in"),
         QStringLiteral("3. Vul het bedrag in"),
         QStringLiteral("4. Klik op wat voor uitgave het is"),
         QStringLiteral("5. Klik op de juiste financiele rekening"),
         QStringLiteral("6. Klik op doorboeken")},
        QStringLiteral("Doorboeken     "));
    m_entry = form.entry;
    m_inventory = form.first;
    m_financial = form.second;
    m_post = form.post;
    return form.content;
}

// All three are needed: a non-zero amount and a choice in each group; -1 means no choice.
bool InventoryPurchaseWindow::canPost() const
{
    return !m_entry->amount()->isZero() && m_inventory->checkedOption() >= 0 &&
           m_financial->checkedOption() >= 0;
}

void InventoryPurchaseWindow::updatePostButton()
{
    m_post->setEnabled(canPost());
}

void InventoryPurchaseWindow::post()
{
    // Guards direct calls as well, since the button state only follows the signals.
    if (!canPost())
        return;
    const Result result = runAction([this] {
        return m_book.post(m_inventory->checkedOption(), m_financial->checkedOption(),
                           m_entry->description()->text(), m_entry->date()->date(),
                           m_entry->amount()->value());
    });
    if (!result)
        return;
    showBalances();
    // The amount and description are cleared, so the next purchase cannot go out with a stale text
    // or amount.
    m_entry->amount()->setValue(0.0);
    m_entry->description()->clear();
    showLastNumber();
    // Focus goes back to the date, the first step of the instructions.
    m_entry->date()->setFocus();
    // Each purchase names where the money comes from afresh; the inventory choice stays.
    m_financial->clearChoice();
    showProcessedNotice();
}

void InventoryPurchaseWindow::showBalances()
{
    const AccountBook book = AccountBook::read(m_data);
    // Each group is filled from one snapshot of the books, in the same order as its captions.
    BalanceDisplay::fill(*m_inventory, book, inventoryAccounts());
    BalanceDisplay::fill(*m_financial, book, financialAccounts());
}

void InventoryPurchaseWindow::onShow()
{
    refreshTitle();
    showBalances();
    showLastNumber();
    // The post button stays disabled until a source is chosen again in this showing.
    m_financial->clearChoice();
    m_entry->amount()->reformat();
    updatePostButton();
}
