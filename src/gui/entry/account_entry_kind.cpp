/*
 * Builds the two fixed AccountEntryKind values that AccountEntryWindow takes by value and keeps
 * for its whole life. Each factory fills the struct with one positional braced list. The income
 * and expense windows therefore differ only in captions, list base, sign handling, last financial
 * account, description file and shortcut row.
 */
#include "gui/entry/account_entry_kind.h"

#include "core/entry/account_list_layout.h"
#include "core/entry/description_memory.h"
#include "core/entry/financial_options.h"
#include "gui/entry/cross_posting_window.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/payables_settling_window.h"
#include "gui/entry/receivables_settling_window.h"

// Income: the list is shown negated, and the last financial option books to the receivables
// account under the caption "Nog te ontvangen". The shortcuts lead to the four other entry
// windows, receivables first.
AccountEntryKind AccountEntryKind::income()
{
    // Values follow the member order of AccountEntryKind exactly; inserting or reordering a member
    // there shifts every value after it without a compile error where the types still match.
    return {QLatin1String(IncomeEntryWindow::FormName),
            QStringLiteral("Verwerken inkomsten"),
            QStringLiteral("1.1 INKOMSTEN"),
            QStringLiteral(" Inkomsten rekeningen "),
            QStringLiteral("4. Klik op wat voor inkomst het is"),
            AccountListLayout::IncomeBase,
            true,
            FinancialOptions::Receivables,
            QStringLiteral("Nog te ontvangen"),
            DescriptionMemory::IncomeFileName,
            {{"receivablesShortcut", "Te ontvangen  ", WindowId::of<ReceivablesSettlingWindow>()},
             {"expensesShortcut", "Uitgaven        ", WindowId::of<ExpenseEntryWindow>()},
             {"payablesShortcut", "Te betalen      ", WindowId::of<PayablesSettlingWindow>()},
             {"crossPostingsShortcut", "Kruisposten    ", WindowId::of<CrossPostingWindow>()}}};
}

// Expenses: the list is not negated and the last option books to payables. It has its own
// description file, so the two windows keep separate description memories.
AccountEntryKind AccountEntryKind::expenses()
{
    return {QLatin1String(ExpenseEntryWindow::FormName),
            QStringLiteral("Verwerken uitgaven"),
            QStringLiteral("1.3 UITGAVEN"),
            QStringLiteral(" Uitgave rekeningen "),
            QStringLiteral("4. Klik op wat voor uitgave het is"),
            AccountListLayout::ExpenseBase,
            false,
            FinancialOptions::Payables,
            QStringLiteral("Nog te betalen"),
            DescriptionMemory::ExpenseFileName,
            {{"payablesShortcut", "Te betalen      ", WindowId::of<PayablesSettlingWindow>()},
             {"incomeShortcut", "Inkomsten      ", WindowId::of<IncomeEntryWindow>()},
             {"receivablesShortcut", "Te ontvangen ", WindowId::of<ReceivablesSettlingWindow>()},
             {"crossPostingsShortcut", "Kruisposten    ", WindowId::of<CrossPostingWindow>()}}};
}
