/*
 * Sets up the receivables version of the shared open-item settling window. receivables() fills a
 * Kind with its form name, Dutch captions, help heading, instruction text and shortcut list. The
 * constructor hands that Kind to OpenItemSettlingWindow, which does all the settling work.
 */
#include "gui/entry/receivables_settling_window.h"
#include "gui/entry/cross_posting_window.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/payables_settling_window.h"

namespace {
OpenItemSettlingWindow::Kind receivables()
{
    // The fourth value, true, fills Kind::receivables. The shortcuts lead to the payables settling
    // window and the income, expense and cross-posting windows, never to this window itself.
    return {QLatin1String(ReceivablesSettlingWindow::FormName),
            QStringLiteral("Verwerken van nog te ontvangen"),
            QStringLiteral("1.2 TE ONTVANGEN"),
            true,
            QStringLiteral("Samenvoegen"),
            QStringLiteral("Doorboeken     "),
            QStringLiteral("5. Klik op de rekening waar het op is binnengekomen"),
            {{"payablesShortcut", "Te betalen      ", WindowId::of<PayablesSettlingWindow>()},
             {"incomeShortcut", "Inkomsten      ", WindowId::of<IncomeEntryWindow>()},
             {"expensesShortcut", "Uitgaven        ", WindowId::of<ExpenseEntryWindow>()},
             {"crossPostingsShortcut", "Kruisposten    ", WindowId::of<CrossPostingWindow>()}}};
}
} // namespace

ReceivablesSettlingWindow::ReceivablesSettlingWindow(PageContext& context, QWidget* parent)
    : OpenItemSettlingWindow(receivables(), context, parent)
{
}
