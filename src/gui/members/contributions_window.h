#pragma once

#include "core/members/contribution_marks.h"
#include "gui/app/page.h"

#include <QList>

class FilterMessage;
class MemberGrid;
class MemberNavigator;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class Table;

// "Invoer contributies": the 36 month marks of the current member, ticked and stored at once.
// The marks are an aid for an overview; no amount is booked, as the window says.
class ContributionsWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm6";
    static constexpr const char* HelpHeading = "4.2 CONTRIBUTIES";

    explicit ContributionsWindow(PageContext& context, QWidget* parent = nullptr);
    ~ContributionsWindow() override;

    // The change handler of the four filter boxes.
    void Edit1Change();
    // " ZOEK ": the first member at or after the typed name, without filtering.
    void Edit6Change();
    // The three lists of the current member's marks.
    QListWidget* yearList(ContributionMarks::Year year) const { return m_lists.value(year); }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildNotice();
    QWidget* buildMarks();
    QWidget* buildFilterPanel();
    QWidget* buildNavigatorRow();
    void loadMarks();
    void markClicked(ContributionMarks::Year year);
    void showCount();

    Table& m_members;
    QLineEdit* m_name = nullptr;
    QList<QListWidget*> m_lists;
    QList<QLineEdit*> m_filterBoxes;
    QLineEdit* m_search = nullptr;
    FilterMessage* m_filterMessage = nullptr;
    MemberNavigator* m_navigator = nullptr;
    MemberGrid* m_grid = nullptr;
    bool m_loading = false;
};
