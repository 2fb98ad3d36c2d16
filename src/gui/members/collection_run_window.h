#pragma once

#include "core/collection/collection_plan.h"
#include "core/collection/collection_run.h"
#include "gui/app/page.h"

#include <QList>

class ColourButton;
class DateBox;
class QCheckBox;
class QLabel;
class CollectionTable;

// "Contributie-incasso": the months and the collection date chosen, the members to collect
// and those left out with the reason, the file made and booked in one go, and the earlier
// runs to cancel or to announce by mail.
class CollectionRunWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormContributieIncasso";
    static constexpr const char* HelpHeading = "4.5 INCASSO";

    explicit CollectionRunWindow(PageContext& context, QWidget* parent = nullptr);

    // Selects again for the months and date on the screen.
    void refreshSelection();

protected:
    void onShow() override;

private:
    QWidget* buildContent();
    QWidget* buildChoice(QWidget* parent);
    QWidget* buildRuns(QWidget* parent);
    QList<int> chosenMonths() const;
    CreditorSettings creditor() const;
    void checkRunFiles();
    void tellReferencesToChange();
    void showPlan();
    void showRuns();
    void showRunButtons();
    void makeFile();
    void cancelRun();
    void announceRun();
    int selectedRun() const;

    CollectionRun m_run{m_data, m_ledger};
    CollectionPlan m_plan;
    QList<CollectionRunRecord> m_runs;
    QList<QCheckBox*> m_months;
    DateBox* m_date = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_totals = nullptr;
    CollectionTable* m_collect = nullptr;
    CollectionTable* m_leftOut = nullptr;
    CollectionTable* m_runGrid = nullptr;
    ColourButton* m_make = nullptr;
    ColourButton* m_cancel = nullptr;
    ColourButton* m_announce = nullptr;
};
