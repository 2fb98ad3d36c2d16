#pragma once

#include <QGroupBox>

#include "core/members/mandate_editing.h"

class AmountEdit;
class DataModule;
class Dialogs;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Incasso": the direct-debit mandate of the member on screen. A box's change is stored when
// the box is left, a choice when it is made, and everything on "Bewaar"; each through
// MandateEditing, one transaction that marks the change. A change that cannot be stored stays
// in its box with the reason beside it, so nothing typed is lost. A member that is still
// being added has no number yet and so no mandate.
class MandatePanel : public QGroupBox
{
    Q_OBJECT
public:
    MandatePanel(DataModule& data, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the mandate of member `number` (0: none yet); `contribution` proposes the
    // monthly amount of a new mandate.
    void showMember(int number, const QString& contribution);
    QString lastProblem() const;

private:
    QWidget* buildLine();
    void mandateToggled(bool on);
    void store();
    void showMandate();
    void enableFields();
    Mandate fromBoxes() const;

    MandateEditing m_editing;
    Dialogs& m_dialogs;
    Mandate m_mandate;
    QString m_contribution;
    bool m_loading = false;
    QCheckBox* m_has = nullptr;
    QLineEdit* m_id = nullptr;
    QDateEdit* m_signed = nullptr;
    AmountEdit* m_amount = nullptr;
    QComboBox* m_sequence = nullptr;
    QCheckBox* m_active = nullptr;
    QLabel* m_firstUsed = nullptr;
    QLabel* m_lastCollected = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_save = nullptr;
};
