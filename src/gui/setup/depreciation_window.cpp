/*
 * Moves an amount from an inventory account to its paired depreciation account. Both choice groups
 * hold Depreciation::Options entries, and choosing in either sets the same position in both, so
 * the pair is always a single index. The post button is enabled only when the amount is not zero
 * and that index is chosen; posting goes through Depreciation::post inside runAction. After a
 * successful post the balances are reread, the amount is reset and the last journal number is
 * shown.
 */
#include "gui/setup/depreciation_window.h"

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
// The captions count from 1 with a leading space, while the options themselves count from 0:
// option 0 is shown as " 1".
QStringList numberedCaptions()
{
    QStringList captions;
    for (int option = 1; option <= Depreciation::Options; ++option)
        captions << QStringLiteral(" %1").arg(option);
    return captions;
}

// Lists the account of each option from 0 upward, so each entry lines up by position with the
// caption of the same option.
QList<int> accounts(int (*accountForOption)(int))
{
    QList<int> list;
    for (int option = 0; option < Depreciation::Options; ++option)
        list << accountForOption(option);
    return list;
}
} // namespace

DepreciationWindow::DepreciationWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Verwerken afschrijvingen"),
           QStringLiteral("3.4 AFSCHRIJVINGEN"), parent),
      m_book(m_data, m_ledger)
{
    buildFrame(buildContent());
    // The description starts filled in; the user only has to adjust it.
    m_entry->description()->setText(QStringLiteral("Afschrijvingen"));
    // Both groups start on option 0, so from the start only a zero amount keeps posting disabled.
    m_inventory->setCheckedOption(0);
    m_depreciation->setCheckedOption(0);
    for (BalanceRadioGroup* group : {m_inventory, m_depreciation})
        connect(group, &BalanceRadioGroup::choiceChanged, this, &DepreciationWindow::choosePair);
    connect(m_entry->amount(), &AmountEdit::valueChanged, this,
            &DepreciationWindow::updatePostButton);
    connect(m_post, &QPushButton::clicked, this, &DepreciationWindow::post);
}

QWidget* DepreciationWindow::buildContent()
{
    const TwoChoiceForm form =
        TwoChoiceForm::build(this, {QStringLiteral("VAN BALANS REKENING"), numberedCaptions()},
                             {QStringLiteral("NAAR AFSCHRIJVING REKENING"), numberedCaptions()},
                             {QStringLiteral("1. Kies de juiste datum"),
                              QStringLiteral("2. Pas eventueel de omschrijving aan"),
                              QStringLiteral("3. Vul het bedrag in"),
                              QStringLiteral("4. Klik op de rekening waar het vanaf is gegaan"),
                              QStringLiteral("5. Klik op de rekening waar het naartoe is gegaan"),
                              QStringLiteral("6. Klik op doorboeken")},
                             QStringLiteral(" Doorboeken     "));
    m_entry = form.entry;
    m_inventory = form.first;
    m_depreciation = form.second;
    m_post = form.post;
    return form.content;
}

// The option from whichever group changed is applied to both, then the post button is
// re-evaluated.
void DepreciationWindow::choosePair(int option)
{
    // Neither group lets its choice go, so -1 never has to be mirrored.
    if (option < 0)
        return;
    m_inventory->setCheckedOption(option);
    m_depreciation->setCheckedOption(option);
    updatePostButton();
}

bool DepreciationWindow::canPost() const
{
    // Only the inventory group is checked, because choosePair keeps the depreciation group on the
    // same index.
    return !m_entry->amount()->isZero() && m_inventory->checkedOption() >= 0;
}

void DepreciationWindow::updatePostButton()
{
    m_post->setEnabled(canPost());
}

void DepreciationWindow::post()
{
    if (!canPost())
        return;
    // A single index is passed: Depreciation derives both accounts of the pair from it.
    const Result result = runAction([this] {
        return m_book.post(m_inventory->checkedOption(), m_entry->description()->text(),
                           m_entry->date()->date(), m_entry->amount()->value());
    });
    if (!result)
        return;
    showBalances();
    // A zero amount makes canPost false, so a second click cannot post the same entry again; date,
    // description and pair are kept for the next one.
    m_entry->amount()->setValue(0.0);
    showLastNumber();
    showProcessedNotice();
}

void DepreciationWindow::showBalances()
{
    const AccountBook book = AccountBook::read(m_data);
    // Each group gets the balances of the accounts its options stand for, read from one snapshot
    // of the books.
    BalanceDisplay::fill(*m_inventory, book, accounts(&Depreciation::inventoryAccountForOption));
    BalanceDisplay::fill(*m_depreciation, book,
                         accounts(&Depreciation::depreciationAccountForOption));
}

void DepreciationWindow::onShow()
{
    refreshTitle();
    showBalances();
    showLastNumber();
    // The amount field's text is redrawn each time the window is shown.
    m_entry->amount()->reformat();
    updatePostButton();
}
