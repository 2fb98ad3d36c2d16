#pragma once

#include "gui/entry/account_entry_window.h"

// "Verwerken uitgaven": books from a bank or cash account, or 201 with an open payable, to
// an expense account.
class ExpenseEntryWindow : public AccountEntryWindow
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm15";

    explicit ExpenseEntryWindow(PageContext& context, QWidget* parent = nullptr);

protected:
    Result book(int listAccount, int financialAccount) override;
};
