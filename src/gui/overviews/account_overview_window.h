#pragma once

#include "core/books/account_mutations.h"
#include "gui/app/page.h"

class AccountBalanceModel;
class AccountMutationsReport;
class FilterMessage;
class QLabel;
class QLineEdit;
class QTableView;
class TableModel;

// "Overzicht mutaties per rekening": the accounts with their balances, and for the account
// picked the journal lines that moved it, collected in the scratch table, narrowed by a
// description filter and printed. The filter lives in the scratch table while the window is
// open and is removed when it closes.
class AccountOverviewWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm32";
    static constexpr const char* HelpHeading = "2.5 REKENING OVERZICHT";

    explicit AccountOverviewWindow(PageContext& context, QWidget* parent = nullptr);

    // The print is made after the window; it is handed over once it exists.
    void setPrint(AccountMutationsReport* print) { m_print = print; }

    // "  Opbouwen vanuit het Journaal": the list of the selected account.
    void SRColorButton2Click();
    // The filter box's change handler.
    void Edit1Change();
    // "  Overzicht     ": previews the print of the list shown unless it is busy.
    void SRColorButton1Click();

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildAccounts();
    QWidget* buildMutations();
    QTableView* makeGrid(const QString& objectName, QWidget* parent);
    void selectAccountRow(int row);

    AccountMutations m_mutations{m_data};
    AccountMutationsReport* m_print = nullptr;
    AccountBalanceModel* m_accounts = nullptr;
    TableModel* m_list = nullptr;
    QTableView* m_accountGrid = nullptr;
    QTableView* m_listGrid = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_balance = nullptr;
    double m_shownBalance = 0.0; // what m_balance shows, kept to show it again when shown
    QLineEdit* m_filter = nullptr;
    FilterMessage* m_filterMessage = nullptr;
    bool m_following = false;
};
