#pragma once

#include <QWidget>

#include "core/invoices/invoice_settings.h"

class DataModule;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The "Facturen" tab of the settings window: the payment term, what every invoice says about
// the association and where the money goes. Stored when the window closes; a refusal is told
// beside the boxes and by the window.
class InvoiceSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceSettingsPage(DataModule& data, QWidget* parent = nullptr);

    void load(const QString& associationName);
    // Stores what the boxes hold when it changed; the Dutch reason when it is refused.
    Result store();
    InvoiceSettings fromBoxes() const;

private:
    DataModule& m_data;
    InvoiceSettings m_loaded;
    QSpinBox* m_term = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_iban = nullptr;
    QLineEdit* m_beneficiary = nullptr;
    QComboBox* m_bankAccount = nullptr;
    QComboBox* m_contributionAccount = nullptr;
    QLabel* m_outcome = nullptr;
};
