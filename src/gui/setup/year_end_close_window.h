#pragma once

#include <optional>

#include "gui/app/page.h"

class DateBox;

// "Afsluiten boekjaar": archives the year and starts a new financial year in the same
// administration. The close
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
    // The year the close archives: the journal's own, or the one the treasurer picks when
    // its lines span several years. Nothing when that question was cancelled.
    std::optional<int> chooseYear();

    DateBox* m_closingDate = nullptr;
    ColourButton* m_closeYear = nullptr;
};
