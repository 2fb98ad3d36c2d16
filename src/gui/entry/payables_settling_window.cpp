/*
 * Sets up the payables version of the shared open-item settling window. payables() fills a Kind
 * with its form name, Dutch captions, help heading, instruction text and shortcut list. The
 * constructor hands that Kind to OpenItemSettlingWindow, so all grid, filter, merge and posting
 * behaviour comes from the base class.
 */
#include "gui/entry/payables_settling_window.h"
#include "gui/entry/cross_posting_window.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/receivables_settling_window.h"

namespace {
OpenItemSettlingWindow::Kind payables()
{
    // The fourth value, false, fills Kind::receivables. The shortcuts lead to the receivables
    // settling window and the income, expense and cross-posting windows, but not to this window
    // itself.
    return {QLatin1String(PayablesSettlingWindow::FormName),
            QStringLiteral("Verwerken van nog te betalen rekeningen"),
            QStringLiteral("1.4 TE BETALEN"),
            false,
            QStringLiteral(" Samenvoegen"),
            QStringLiteral(" Doorboeken     "),
            QStringLiteral("5. Klik op de rekening waar het vanaf is gegaan"),
            {{"receivablesShortcut", " Te ontvangen ", WindowId::of<ReceivablesSettlingWindow>()},
             {"incomeShortcut", " Inkomsten      ", WindowId::of<IncomeEntryWindow>()},
             {"expensesShortcut", " Uitgaven        ", WindowId::of<ExpenseEntryWindow>()},
             {"crossPostingsShortcut", " Kruisposten    ", WindowId::of<CrossPostingWindow>()}}};
}
} // namespace

PayablesSettlingWindow::PayablesSettlingWindow(PageContext& context, QWidget* parent)
    : OpenItemSettlingWindow(payables(), context, parent)
{
}
