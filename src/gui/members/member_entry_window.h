#pragma once

#include "core/members/member_register.h"
#include "gui/app/page.h"

#include <QHash>
#include <QList>

class ColourButton;
class FilterMessage;
class MandatePanel;
class MemberGrid;
class MemberNavigator;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class Table;

// "Invoer leden": the member register. The boxes edit the current member in place, the grid
// and the navigator browse it, seventeen filter boxes narrow it down, "  ZOEK    " finds a
// name, and the four list buttons print what is shown. The treasurer's own names for the
// telephone and free fields are kept in leden.cfg and changed under "config".
class MemberEntryWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm3";
    static constexpr const char* HelpHeading = "4.1 INVOER LEDEN";

    explicit MemberEntryWindow(PageContext& context, QWidget* parent = nullptr);
    ~MemberEntryWindow() override;

    // The change handler of all seventeen filter boxes.
    void Edit1Change();
    // "  ZOEK    ": the first member at or after the typed name, without filtering.
    void Edit18Change();
    // "leeg filter".
    void SRColorButton13Click();
    // "config" and "bewaar" of the caption panel.
    void SRColorButton14Click();
    void SRColorButton15Click();

    // "Gegevens lid exporteren": the member's data as PDF and CSV into a chosen folder.
    void exportMemberData();
    // "Oud-lid anonimiseren": takes a former member's personal data out of the register.
    void anonymiseMember();

    // The edit box of a member field.
    QLineEdit* fieldBox(const QString& field) const { return m_boxes.value(field); }

protected:
    void onShow() override;
    void onClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAddressPanel();
    QWidget* buildFreeFieldPanel();
    QWidget* buildFilterPanel();
    QWidget* buildCommandRow();
    QWidget* buildCaptionPanel();
    QLineEdit* addFieldBox(const QString& field, QWidget* parent);
    QLabel* addCaptionLabel(int caption, QWidget* parent);
    void buildNavigator();
    void applyCaptions();
    void loadRecord();
    void fieldEdited(const QString& field, const QString& text);
    bool moveByKey(QLineEdit* box, int key);
    void finishEditing();
    void printList(WindowId report);
    void insertMember();
    void deleteMember();
    void showCount();
    void showMemberNumber(bool hasMember);
    void checkIban(const QString& text);

    Table& m_members;
    MemberRegister m_register;
    QHash<QString, QLineEdit*> m_boxes;
    QList<QLabel*> m_captionLabels;       // beside the telephone and free-field boxes
    QList<QLabel*> m_filterCaptionLabels; // of the ten free-field filter boxes
    QList<QLineEdit*> m_filterBoxes;
    QLineEdit* m_search = nullptr;
    FilterMessage* m_filterMessage = nullptr;
    MemberNavigator* m_navigator = nullptr;
    MemberGrid* m_grid = nullptr;
    QGroupBox* m_captionPanel = nullptr;
    QList<QLineEdit*> m_captionBoxes;
    QToolButton* m_spreadsheet = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_ibanWarning = nullptr;
    MandatePanel* m_mandatePanel = nullptr;
    int m_shownNumber = -1;
    bool m_loading = false;
    bool m_typed = false;
};
