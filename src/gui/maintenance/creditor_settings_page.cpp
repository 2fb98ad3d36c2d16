/*
 * Builds the direct-debit settings form, fills it from the stored CreditorSettings and the chart
 * of accounts, and stores it back. fromBoxes reads the boxes into a CreditorSettings for both the
 * live checks and store. showProblems reruns the IBAN and creditor ID checks on every edit of
 * those two boxes and shows each error in red below its box. store compares with the copy kept at
 * load, writes only when something differs, and then reloads that copy, so a second save without
 * edits only reports success.
 */
#include "gui/maintenance/creditor_settings_page.h"

#include "core/books/account_book.h"
#include "core/data/data_module.h"
#include "gui/widgets/account_choice.h"
#include "gui/widgets/colour_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Problem labels start hidden and red; the outcome label uses the same helpers and shows both red
// errors and the green success text.
QLabel* problemLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->setWordWrap(true);
    label->setMinimumWidth(480);
    label->hide();
    return label;
}

void showProblem(QLabel* label, const QString& problem)
{
    // The colour is set again because showDone may have turned the label green.
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->setText(problem);
    // An empty problem hides the label, so a check that passes clears its old error.
    label->setVisible(!problem.isEmpty());
}

void showDone(QLabel* label, const QString& text)
{
    label->setStyleSheet(QStringLiteral("color: #006400;"));
    label->setText(text);
    label->show();
}

} // namespace

CreditorSettingsPage::CreditorSettingsPage(DataModule& data, QWidget* parent)
    : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("collectionPage"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildForm());
    auto* save = new ColourButton(QStringLiteral("Bewaar"), this);
    save->setObjectName(QStringLiteral("saveCollectionButton"));
    connect(save, &QPushButton::clicked, this, [this] { store(); });
    column->addWidget(save, 0, Qt::AlignLeft);
    m_outcome = problemLabel("collectionOutcome", this);
    column->addWidget(m_outcome);
    column->addStretch(1);
}

QWidget* CreditorSettingsPage::buildForm()
{
    auto* form = new QWidget(this);
    auto* layout = new QFormLayout(form);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto line = [form](const char* name, int width, int maxLength) {
        auto* box = new QLineEdit(form);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedWidth(width);
        box->setMaxLength(maxLength);
        return box;
    };
    m_name = line("creditorName", 420, CreditorSettings::MaxNameLength);
    layout->addRow(QStringLiteral("Naam van de incassant"), m_name);
    m_iban = line("creditorIban", 260, 42);
    m_iban->setPlaceholderText(QStringLiteral("NL91 ABNA 0417 1643 00"));
    layout->addRow(QStringLiteral("IBAN van de vereniging"), m_iban);
    m_ibanProblem = problemLabel("creditorIbanProblem", form);
    layout->addRow(QString(), m_ibanProblem);
    m_bankAccount = new QComboBox(form);
    m_bankAccount->setObjectName(QStringLiteral("creditorBankAccount"));
    layout->addRow(QStringLiteral("Bankrekening in de boeken"), m_bankAccount);
    m_creditorId = line("creditorId", 260, 35);
    m_creditorId->setPlaceholderText(QStringLiteral("NL00ZZZ123456780000"));
    layout->addRow(QStringLiteral("Incassant ID"), m_creditorId);
    m_creditorIdProblem = problemLabel("creditorIdProblem", form);
    layout->addRow(QString(), m_creditorIdProblem);
    m_incomeAccount = new QComboBox(form);
    m_incomeAccount->setObjectName(QStringLiteral("creditorIncomeAccount"));
    layout->addRow(QStringLiteral("Contributies boeken op"), m_incomeAccount);
    m_leadDays = new QSpinBox(form);
    m_leadDays->setObjectName(QStringLiteral("creditorLeadDays"));
    // The spin box keeps lead days between 1 and MaxLeadDays, so a stored value outside that range
    // is clamped when loaded.
    m_leadDays->setRange(1, CreditorSettings::MaxLeadDays);
    m_leadDays->setSuffix(QStringLiteral(" bankwerkdagen voor de incassodatum"));
    layout->addRow(QStringLiteral("Bestand maken ten minste"), m_leadDays);
    m_firstUsesFrst = new QCheckBox(QStringLiteral("Eerste incasso van een machtiging als FRST "
                                                   "(sinds 2016 niet meer nodig)"),
                                    form);
    m_firstUsesFrst->setObjectName(QStringLiteral("creditorFirstFrst"));
    layout->addRow(QString(), m_firstUsesFrst);
    connect(m_iban, &QLineEdit::textChanged, this, &CreditorSettingsPage::showProblems);
    connect(m_creditorId, &QLineEdit::textChanged, this, &CreditorSettingsPage::showProblems);
    return form;
}

void CreditorSettingsPage::load(const QString& associationName)
{
    m_loaded = CreditorSettings::load(m_data.Database1, associationName);
    // The account lists are rebuilt from the chart on every load, before the stored account
    // numbers are looked up in them.
    const AccountBook chart = AccountBook::read(m_data);
    AccountChoice::fill(m_bankAccount, chart, AccountChoice::bankAccounts());
    AccountChoice::fill(m_incomeAccount, chart, AccountChoice::incomeAccounts());
    m_name->setText(m_loaded.name);
    m_iban->setText(m_loaded.iban);
    // findData gives -1 for an account missing from the list; qMax then selects the first entry,
    // so the next save stores that entry instead.
    m_bankAccount->setCurrentIndex(qMax(0, m_bankAccount->findData(m_loaded.bankAccount)));
    m_creditorId->setText(m_loaded.creditorId);
    m_incomeAccount->setCurrentIndex(qMax(0, m_incomeAccount->findData(m_loaded.incomeAccount)));
    m_leadDays->setValue(m_loaded.leadDays);
    m_firstUsesFrst->setChecked(m_loaded.firstUsesFrst);
    // Clears the outcome of an earlier load or save.
    showProblem(m_outcome, QString());
    showProblems();
}

CreditorSettings CreditorSettingsPage::fromBoxes() const
{
    CreditorSettings settings;
    // Text is trimmed before it is checked or stored.
    settings.name = m_name->text().trimmed();
    settings.iban = m_iban->text().trimmed();
    // The combo boxes carry the account number as item data; with an empty list this gives 0.
    settings.bankAccount = m_bankAccount->currentData().toInt();
    settings.creditorId = m_creditorId->text().trimmed();
    settings.incomeAccount = m_incomeAccount->currentData().toInt();
    settings.leadDays = m_leadDays->value();
    settings.firstUsesFrst = m_firstUsesFrst->isChecked();
    return settings;
}

void CreditorSettingsPage::showProblems()
{
    // Both checks run on the whole settings, whichever box changed.
    const CreditorSettings settings = fromBoxes();
    showProblem(m_ibanProblem, settings.checkIban().error);
    showProblem(m_creditorIdProblem, settings.checkCreditorId().error);
}

Result CreditorSettingsPage::store()
{
    const CreditorSettings wanted = fromBoxes();
    const QString done = QStringLiteral("De incasso-instellingen zijn opgeslagen.");
    // Unchanged settings report success without writing.
    if (wanted == m_loaded) {
        showDone(m_outcome, done);
        return Result::success();
    }
    // The live checks do not stop a save here; save decides, and its error is shown and returned
    // with a Dutch prefix.
    Result saved = wanted.save(m_data.Database1);
    if (!saved) {
        saved.error =
            QStringLiteral("De incasso-instellingen zijn niet opgeslagen. ") + saved.error;
        showProblem(m_outcome, saved.error);
        return saved;
    }
    // After a save the kept copy is reloaded, so the next store compares against what is stored.
    m_loaded = CreditorSettings::load(m_data.Database1, wanted.name);
    showDone(m_outcome, done);
    return saved;
}
