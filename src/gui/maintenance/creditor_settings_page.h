#pragma once

#include <QWidget>

#include "core/collection/creditor_settings.h"

class DataModule;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The "Incasso" tab of the settings window: who collects the contributions by direct debit,
// into which account, and how far ahead. The IBAN and the Incassant ID are checked as they are
// typed; wrong ones are refused with the reason beside the box and stay there to be mended.
class CreditorSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit CreditorSettingsPage(DataModule& data, QWidget* parent = nullptr);

    // Shows the stored settings; the creditor's name defaults to the association's.
    void load(const QString& associationName);
    // Stores what the boxes hold when it changed; the Dutch reason when it is refused.
    Result store();
    CreditorSettings fromBoxes() const;

private:
    QWidget* buildForm();
    void showProblems();

    DataModule& m_data;
    CreditorSettings m_loaded;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_iban = nullptr;
    QLabel* m_ibanProblem = nullptr;
    QComboBox* m_bankAccount = nullptr;
    QLineEdit* m_creditorId = nullptr;
    QLabel* m_creditorIdProblem = nullptr;
    QComboBox* m_incomeAccount = nullptr;
    QSpinBox* m_leadDays = nullptr;
    QCheckBox* m_firstUsesFrst = nullptr;
    QLabel* m_outcome = nullptr;
};
