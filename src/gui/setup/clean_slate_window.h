#pragma once

#include "gui/app/page.h"

// "Met schone lei beginnen": wipes the books when they can no longer be put right. Journal,
// balances and both open-item lists are emptied; members, the chart's names and flags, the
// budget and the settings stay.
class CleanSlateWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm31";
    explicit CleanSlateWindow(PageContext& context, QWidget* parent = nullptr);

    // " Uitvoeren       ": asks first, "No" being the default.
    void carryOutCleanSlate();

protected:
    void onShow() override;

private:
    QWidget* buildContent();

    ColourButton* m_carryOut = nullptr;
};
