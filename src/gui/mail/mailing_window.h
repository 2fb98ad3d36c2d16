#pragma once

#include "gui/app/page.h"
#include "gui/app/window_payload.h"

#include <QList>

class FilterMessage;
class MemberGrid;
class QLabel;
class QLineEdit;
class Table;

// "Mailing": chooses the members to write to by filtering the members table, and leads to
// the e-mail editor, the letter editor and the log of sent e-mail. The filter stays in force
// while those are open and goes when this window closes.
class MailingWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm22";
    static constexpr const char* HelpHeading = "4.3 MAILING";

    explicit MailingWindow(PageContext& context, QWidget* parent = nullptr);

    // The fields of the seventeen filter boxes, in the order of their conditions.
    static const QStringList& filterFields();
    void Edit1Change();
    // The members chosen by the window that opened this one and what they add to the merge
    // fields; empty when opened from the main window. The e-mail editor is handed it.
    const MergeExtras& mailingSelection() const { return m_selection; }
    void receive(const WindowPayload& payload) override;

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildFilterPanel();
    QWidget* buildButtons();
    void showCount();

    Table& m_members;
    MemberGrid* m_grid = nullptr;
    QList<QLineEdit*> m_boxes;
    QList<QLabel*> m_freeCaptions;
    QLabel* m_count = nullptr;
    FilterMessage* m_filterMessage = nullptr;
    MergeExtras m_selection;
};
