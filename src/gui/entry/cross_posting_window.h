#pragma once

#include "core/entry/entry_posting.h"
#include "core/entry/financial_options.h"
#include "gui/app/page.h"

class BalanceRadioGroup;
class ColourButton;

// "Verwerken kruisposten": a transfer between two bank, cash or difference accounts. The
// "to" choice is cleared after every press, so each posting names its target afresh.
class CrossPostingWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm9";
    static constexpr const char* DefaultDescription = "kruispost";

    explicit CrossPostingWindow(PageContext& context, QWidget* parent = nullptr);

    BalanceRadioGroup* fromGroup() const { return m_from; }
    BalanceRadioGroup* toGroup() const { return m_to; }

    // The amount is not zero, a "to" option is chosen and it differs from the "from" one.
    bool canPost() const;
    void post();
    void showBalances();

protected:
    void onShow() override;

private:
    QWidget* buildContent();
    QWidget* buildInstructions(QWidget* parent);
    void updatePostButton();

    EntryPosting m_posting{m_data, m_ledger};
    FinancialOptions m_options{FinancialOptions::Differences};
    BalanceRadioGroup* m_from = nullptr;
    BalanceRadioGroup* m_to = nullptr;
    ColourButton* m_post = nullptr;
};
