/*
 * Builds the rows of balances shown in an entry window from the rekeningen table: one row per list
 * account, one per group total and one per financial option. read() is the single place where an
 * account is looked up, its sign chosen, and its amount rounded, formatted and coloured.
 */
#include "core/entry/entry_balances.h"

#include "core/entry/account_list_layout.h"
#include "core/entry/financial_options.h"
#include "core/money/money.h"
#include "core/store/table.h"

QColor EntryBalances::colourFor(double shown)
{
    return shown < 0.0 ? QColor(Qt::red) : grey();
}

BalanceRow EntryBalances::read(Table& accounts, int account, bool negate)
{
    BalanceRow row;
    row.account = account;
    // findNearest may land on another account; the exact Nummer check leaves a missing account
    // with an empty name and a balance of 0.00.
    if (accounts.findNearest(account) && accounts.asInteger(QStringLiteral("Nummer")) == account) {
        row.name = accounts.asString(QStringLiteral("Naam"));
        const double saldo = accounts.asFloat(QStringLiteral("saldo"));
        row.shown = negate ? -saldo : saldo;
    }
    // Shown as it rounds to the cent: a rest below a cent is no negative zero in red.
    const Money shown = Money::fromEuros(row.shown);
    row.shown = shown.toEuros();
    row.amountText = shown.format();
    row.colour = colourFor(row.shown);
    return row;
}

QList<BalanceRow> EntryBalances::listRows(Table& accounts, const AccountListLayout& layout,
                                          bool negate, bool CombinedGroup440)
{
    // Rows whose layout has no account stay default-constructed.
    QList<BalanceRow> rows(AccountListLayout::Rows);
    for (int row = 0; row < AccountListLayout::Rows; ++row) {
        const int member = layout.accountForRow(row);
        if (member > 0)
            rows[row] = read(accounts, member, negate);
    }
    for (int group = 0; group < AccountListLayout::Groups; ++group) {
        int total = layout.totalAccount(group);
        // With CombinedGroup440 the separator of group 440 is left as it is, and the separator of
        // group 450 shows the balance of account 440 instead.
        if (CombinedGroup440 && total == 440)
            continue;
        if (CombinedGroup440 && total == 450)
            total = 440;
        rows[layout.separatorRow(group)] = read(accounts, total, negate);
    }
    return rows;
}

// Option rows are never negated, in the order options.accounts() gives them.
QList<BalanceRow> EntryBalances::optionRows(Table& accounts, const FinancialOptions& options)
{
    QList<BalanceRow> rows;
    for (int account : options.accounts())
        rows.append(read(accounts, account, false));
    return rows;
}
