#pragma once

#include <QGroupBox>

#include "core/collection/mandate_store.h"

class AmountEdit;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// "Incasso": the direct-debit mandate of the member on screen. Every change is stored at
// once, as the member boxes store theirs; a change that cannot be stored stays in its box
// with the reason beside it, so nothing typed is lost. A member that is still being added
// has no number yet and so no mandate.
class MandatePanel : public QGroupBox
{
    Q_OBJECT
public:
    MandatePanel(Database& db, QWidget* parent = nullptr);

    // Shows the mandate of member `number` (0: none yet); `contribution` proposes the
    // monthly amount of a new mandate.
    void showMember(int number, const QString& contribution);
    QString lastProblem() const;

signals:
    // A mandate was stored or removed: member data changed.
    void changed();

private:
    QWidget* buildLine();
    void mandateToggled(bool on);
    void store();
    void showMandate();
    void enableFields();
    Mandate fromBoxes() const;

    MandateStore m_store;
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
};
