/*
 * Builds and selects account combo boxes. fill() shows each account as its number, two spaces and
 * the chart's trimmed name, keeps the number as item data, and restores the previous choice.
 * incomeAccounts() and bankAccounts() supply the lists it is given.
 */
#include "gui/widgets/account_choice.h"

#include "core/books/account_book.h"
#include "core/data/chart_of_accounts.h"

#include <QComboBox>

namespace AccountChoice {

void fill(QComboBox* box, const AccountBook& chart, const QList<int>& accounts)
{
    const QVariant chosen = box->currentData();
    box->clear();
    for (int account : accounts)
        box->addItem(QStringLiteral("%1  %2").arg(account).arg(chart.Naam(account).trimmed()),
                     account);
    // When the old account is no longer offered, findData gives -1 and qMax picks item 0, the
    // first account.
    if (chosen.isValid())
        box->setCurrentIndex(qMax(0, box->findData(chosen)));
}

QList<int> incomeAccounts()
{
    QList<int> accounts;
    for (int account : ChartOfAccounts::PostingAccounts())
        if (account > 700 && account < 800)
            accounts << account;
    return accounts;
}

QList<int> bankAccounts()
{
    QList<int> accounts;
    for (int account = 101; account <= 109; ++account)
        accounts << account;
    return accounts;
}

void choose(QComboBox* box, int account)
{
    box->setCurrentIndex(qMax(0, box->findData(account)));
}

} // namespace AccountChoice
