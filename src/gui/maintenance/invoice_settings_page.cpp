/*
 * Edits the association's invoice settings on one tab of the settings window, as a form of boxes.
 * load fills the boxes from the stored InvoiceSettings and keeps that copy in m_loaded; fromBoxes
 * reads the boxes back. store compares the boxes with m_loaded and writes to the database only
 * when something differs. On success it updates the copy; on failure it shows the reason in the
 * red label. load must run before store, or the comparison is made against default-constructed
 * settings.
 */
#include "gui/maintenance/invoice_settings_page.h"

#include "core/books/account_book.h"
#include "core/data/data_module.h"
#include "gui/widgets/account_choice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

InvoiceSettingsPage::InvoiceSettingsPage(DataModule& data, QWidget* parent)
    : QWidget(parent), m_data(data)
{
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_term = new QSpinBox(this);
    m_term->setObjectName(QStringLiteral("invoiceTermDays"));
    // The term cannot go below 0 or above MaxPaymentTermDays days.
    m_term->setRange(0, InvoiceSettings::MaxPaymentTermDays);
    m_term->setSuffix(QStringLiteral(" dagen na de factuurdatum"));
    m_term->setMaximumWidth(260);
    form->addRow(QStringLiteral("Betalingstermijn"), m_term);
    // Builds a line edit with an object name, a width limit and the most characters the box
    // accepts.
    const auto line = [this](const char* name, int width, int capacity) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(width);
        box->setMaxLength(capacity);
        return box;
    };
    m_name = line("invoiceAssociationName", 420, 70);
    form->addRow(QStringLiteral("Naam op de factuur"), m_name);
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("invoiceAddress"));
    m_address->setMaximumWidth(420);
    // The box is three text lines tall plus 12 pixels: with a line spacing of 16 that is 60
    // pixels.
    m_address->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    // Tab moves on to the next box instead of typing a tab into the address.
    m_address->setTabChangesFocus(true);
    m_address->setPlaceholderText(QStringLiteral("straat en huisnummer\npostcode en plaats"));
    form->addRow(QStringLiteral("Adres van de vereniging"), m_address);
    m_email = line("invoiceEmail", 420, 80);
    form->addRow(QStringLiteral("E-mail op de factuur"), m_email);
    m_iban = line("invoiceIban", 260, 42);
    m_iban->setPlaceholderText(QStringLiteral("NL91 ABNA 0417 1643 00"));
    form->addRow(QStringLiteral("IBAN om op te betalen"), m_iban);
    m_beneficiary = line("invoiceBeneficiary", 420, InvoiceSettings::MaxBeneficiaryLength);
    form->addRow(QStringLiteral("Ten name van"), m_beneficiary);
    m_bankAccount = new QComboBox(this);
    m_bankAccount->setObjectName(QStringLiteral("invoiceBankAccount"));
    m_bankAccount->setMaximumWidth(420);
    form->addRow(QStringLiteral("Bankrekening in de boeken"), m_bankAccount);
    m_contributionAccount = new QComboBox(this);
    m_contributionAccount->setObjectName(QStringLiteral("invoiceContributionAccount"));
    m_contributionAccount->setMaximumWidth(420);
    form->addRow(QStringLiteral("Contributiefacturen boeken op"), m_contributionAccount);
    column->addLayout(form);
    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("invoiceSettingsOutcome"));
    m_outcome->setWordWrap(true);
    m_outcome->setStyleSheet(QStringLiteral("color: #b00000;"));
    column->addWidget(m_outcome);
    column->addStretch(1);
}

void InvoiceSettingsPage::load(const QString& associationName)
{
    m_loaded = InvoiceSettings::load(m_data.Database1, associationName);
    const AccountBook chart = AccountBook::read(m_data);
    // The account lists are filled before the stored accounts are chosen below, so those choices
    // can find their entries.
    AccountChoice::fill(m_bankAccount, chart, AccountChoice::bankAccounts());
    AccountChoice::fill(m_contributionAccount, chart, AccountChoice::incomeAccounts());
    m_term->setValue(m_loaded.paymentTermDays);
    m_name->setText(m_loaded.associationName);
    m_address->setPlainText(m_loaded.address);
    m_email->setText(m_loaded.email);
    m_iban->setText(m_loaded.iban);
    m_beneficiary->setText(m_loaded.beneficiaryName);
    AccountChoice::choose(m_bankAccount, m_loaded.bankAccount);
    AccountChoice::choose(m_contributionAccount, m_loaded.contributionAccount);
    // A message from an earlier refusal is cleared when fresh settings are shown.
    m_outcome->clear();
}

InvoiceSettings InvoiceSettingsPage::fromBoxes() const
{
    InvoiceSettings settings;
    settings.paymentTermDays = m_term->value();
    // Texts are trimmed, so surrounding spaces are never stored and never count as a change
    // against m_loaded.
    settings.associationName = m_name->text().trimmed();
    settings.address = m_address->toPlainText().trimmed();
    settings.email = m_email->text().trimmed();
    settings.iban = m_iban->text().trimmed();
    settings.beneficiaryName = m_beneficiary->text().trimmed();
    // Each combo's item data holds the account number; with no current item the invalid data
    // converts to 0.
    settings.bankAccount = m_bankAccount->currentData().toInt();
    settings.contributionAccount = m_contributionAccount->currentData().toInt();
    return settings;
}

Result InvoiceSettingsPage::store()
{
    const InvoiceSettings settings = fromBoxes();
    // Nothing is written when the boxes equal what was loaded or last stored.
    if (settings == m_loaded)
        return Result::success();
    const Result saved = settings.save(m_data.Database1);
    if (!saved) {
        // On refusal m_loaded stays as it was, so the next store sees the change and tries again.
        m_outcome->setText(saved.error);
        return Result::failure(
            QStringLiteral("De factuurinstellingen zijn niet bewaard. %1").arg(saved.error));
    }
    // The stored settings become the base for comparison, so a later store with the same boxes
    // writes nothing.
    m_loaded = settings;
    m_outcome->clear();
    return Result::success();
}
