/*
 * Expense half of AccountEntryWindow: it passes AccountEntryKind::expenses() up, and book() calls
 * postExpense with the financial account first and the list account second. It also passes the
 * CombinedGroup440 option that the list display reads.
 */
#include "gui/entry/expense_entry_window.h"

#include <QDateEdit>
#include <QLineEdit>

#include "core/settings/settings.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/entry_row.h"

ExpenseEntryWindow::ExpenseEntryWindow(PageContext& context, QWidget* parent)
    : AccountEntryWindow(AccountEntryKind::expenses(), context, parent)
{
}

Result ExpenseEntryWindow::book(int listAccount, int financialAccount)
{
    return m_posting.postExpense(financialAccount, listAccount, m_entry->description()->text(),
                                 m_entry->date()->date(), m_entry->amount()->value(),
                                 m_settings.options().CombinedGroup440);
}
