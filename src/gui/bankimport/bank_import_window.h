#pragma once

#include "core/bankimport/bank_import.h"
#include "gui/app/page.h"

#include <QMap>

class ColourButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Bankafschrift inlezen": reads a bank's statement file, shows each line with the proposed
// account and why, and books the ticked lines in one go.
class BankImportWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormBankafschrift";

    explicit BankImportWindow(PageContext& context, QWidget* parent = nullptr);

    // Nine columns, the description among them, want the width of a laptop screen; the frame
    // gives what the screen has.
    QSize sizeHint() const override;

protected:
    void onShow() override;

private:
    QWidget* buildContent();
    QWidget* buildChoiceRow(QWidget* parent);
    void chooseFile();
    bool mapIbans();
    void showCheck();
    void fillGrid();
    void fillRow(int row);
    void lineSelected();
    void tickChanged(int row, int column);
    void applyAccount();
    void applyOpenItem();
    void rememberChoice();
    void post();
    int currentLine() const;
    QString accountText(const BankProposal& proposal) const;

    BankImport m_import{m_data, m_ledger};
    bool m_loaded = false;
    QLabel* m_file = nullptr;
    QLabel* m_check = nullptr;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_accounts = nullptr;
    QComboBox* m_openItems = nullptr;
    ColourButton* m_post = nullptr;
    bool m_filling = false;
    QMap<int, QString> m_names;
};
