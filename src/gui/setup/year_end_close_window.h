#pragma once

#include "gui/app/page.h"

class DateBox;

// "Afsluiten boekjaar": starts a new financial year in the same administration. The close
// runs once per visit of the window: a second press (a double click, say) would empty the
// new journal again and move the members' contribution marks on a second year, losing
// those of the past year.
class YearEndCloseWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm16";
    explicit YearEndCloseWindow(PageContext& context, QWidget* parent = nullptr);

    // " jaar afsluiten  ".
    void closeYear();
    bool canCloseYear() const;

protected:
    void onShow() override;

private:
    QWidget* buildContent();

    DateBox* m_closingDate = nullptr;
    ColourButton* m_closeYear = nullptr;
};
