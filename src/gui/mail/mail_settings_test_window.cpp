/*
 * Lets the user edit the five stored mail settings and run the sending steps by hand. Verbind
 * writes the boxes into the shared settings, builds an SmtpAccount from them, completes its
 * password and probes the server, offering to accept a refused certificate. Verstuur sends one
 * message, but only after a successful Verbind, and Verbreek just resets the window's state.
 * Results go to the status lights and to a red reason label, and the settings are written to disk
 * when the window closes.
 */
#include "gui/mail/mail_settings_test_window.h"

#include "core/mail/smtp_sender.h"
#include "core/mail/trusted_mail_certificate.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/mail/mail_password_prompt.h"
#include "gui/mail/status_lights.h"
#include "gui/widgets/colour_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// One row of the settings group: its caption and the most characters the matching
// MailAndLogoRecord field can hold.
struct SettingBox
{
    const char* caption;
    int length;
};
// The order here is the order of m_settingBoxes, of the values read in onShow and of the fields
// written in storeSettings, and all three go by index.
const SettingBox kSettings[] = {{"E-mail adres", MailAndLogoRecord::SenderAddressCapacity},
                                {"Afzender naam", MailAndLogoRecord::SenderNameCapacity},
                                {"E-mail account", MailAndLogoRecord::SmtpServerCapacity},
                                {"Accountnaam", MailAndLogoRecord::SmtpUserIdCapacity},
                                {"Poortnummer", MailAndLogoRecord::SmtpPortCapacity}};
} // namespace

MailSettingsTestWindow::MailSettingsTestWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Test e-mail instellingen"),
           QStringLiteral("5.4 INSTELLINGEN"), parent)
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    auto* intro =
        new QLabel(QStringLiteral("Mogelijkheid om de stappen die Fondirex uitvoert bij het "
                                  "verzenden van e-mail, stap voor stap uit te voeren."),
                   content);
    intro->setWordWrap(true);
    left->addWidget(intro);
    left->addWidget(new QLabel(QStringLiteral("Vul hier het e-mail adres in waar naar\nde test "
                                              "e-mail gezonden moet worden."),
                               content));
    auto* grid = new QGridLayout;
    m_recipient = new QLineEdit(content);
    // Edit1 and Edit2 are used here, so the settings boxes are numbered from Edit3.
    m_recipient->setObjectName(QStringLiteral("Edit1"));
    m_subject = new QLineEdit(QStringLiteral("Dit is een testmail"), content);
    m_subject->setObjectName(QStringLiteral("Edit2"));
    m_body = new QPlainTextEdit(QStringLiteral("Dit een test e-mail"), content);
    m_body->setObjectName(QStringLiteral("Memo1"));
    m_body->setFixedHeight(90);
    grid->addWidget(new QLabel(QStringLiteral("E-mail naar"), content), 0, 0);
    grid->addWidget(m_recipient, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("E-mail onderwerp"), content), 1, 0);
    grid->addWidget(m_subject, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("E-mail body"), content), 2, 0, Qt::AlignTop);
    grid->addWidget(m_body, 2, 1);
    left->addLayout(grid);
    left->addWidget(buildSettings());
    // Each step row pairs a prompt, an object name and caption for its button, and the member
    // function that a click calls.
    const struct
    {
        const char* text;
        const char* name;
        const char* caption;
        void (MailSettingsTestWindow::*slot)();
    } steps[] = {
        {"Maak eerst verbinding:", "SRColorButton2", "Verbind", &MailSettingsTestWindow::Verbind},
        {"Daarna (bij verbinding) versturen:", "SRColorButton1", "Verstuur",
         &MailSettingsTestWindow::Verstuur},
        {"Na verzenden verbreek verbinding", "SRColorButton3", "Verbreek",
         &MailSettingsTestWindow::Verbreek}};
    auto* stepGrid = new QGridLayout;
    // The bound 3 is the number of entries in steps.
    for (int i = 0; i < 3; ++i) {
        stepGrid->addWidget(new QLabel(QString::fromLatin1(steps[i].text), content), i, 0);
        auto* button = new ColourButton(QString::fromLatin1(steps[i].caption), content);
        button->setObjectName(QString::fromLatin1(steps[i].name));
        connect(button, &QPushButton::clicked, this, steps[i].slot);
        stepGrid->addWidget(button, i, 1);
    }
    left->addLayout(stepGrid);
    m_unencrypted = new QLabel(QStringLiteral("Let op: de verbinding met deze server is niet "
                                              "versleuteld. Er gaat geen wachtwoord over, maar "
                                              "de berichten zijn onderweg leesbaar."),
                               content);
    m_unencrypted->setObjectName(QStringLiteral("unencryptedNotice"));
    m_unencrypted->setWordWrap(true);
    // Stays hidden until a Verbind reaches a server over a connection without encryption.
    m_unencrypted->hide();
    left->addWidget(m_unencrypted);
    m_reason = new QLabel(content);
    m_reason->setObjectName(QStringLiteral("reasonLabel"));
    m_reason->setWordWrap(true);
    m_reason->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    // Selectable so the user can copy the error text.
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(m_reason);
    left->addStretch(1);
    row->addLayout(left, 1);
    m_lights = new StatusLights(true, true, content);
    row->addWidget(m_lights, 0, Qt::AlignTop);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);
}

QWidget* MailSettingsTestWindow::buildSettings()
{
    auto* group = new QGroupBox(QStringLiteral("E-mail instellingen"), this);
    auto* grid = new QGridLayout(group);
    int i = 0;
    for (const SettingBox& setting : kSettings) {
        auto* box = new QLineEdit(group);
        // The names run from Edit3 to Edit7, after the recipient and subject boxes.
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 3));
        box->setMaxLength(setting.length);
        grid->addWidget(new QLabel(QString::fromLatin1(setting.caption), group), i, 0);
        grid->addWidget(box, i, 1);
        m_settingBoxes << box;
        ++i;
    }
    // The port box starts at 25 here, but onShow overwrites every box with the stored value each
    // time the window is shown.
    m_settingBoxes.last()->setText(QStringLiteral("25"));
    return group;
}

void MailSettingsTestWindow::onShow()
{
    refreshTitle();
    const MailAndLogoRecord& mail = m_settings.mailAndLogo();
    // The values are in the same order as kSettings, so values[i] lands in the box built for row
    // i.
    const QStringList values{mail.SenderAddress, mail.SenderName, mail.SmtpServer, mail.SmtpUserId,
                             mail.SmtpPort};
    for (int i = 0; i < m_settingBoxes.size(); ++i)
        m_settingBoxes[i]->setText(values[i]);
}

void MailSettingsTestWindow::storeSettings()
{
    MailAndLogoRecord& mail = m_settings.mailAndLogo();
    // left() cuts each value to its field's capacity from kSettings before it goes into the
    // record.
    auto text = [this](int i) { return m_settingBoxes[i]->text().left(kSettings[i].length); };
    mail.SenderAddress = text(0);
    mail.SenderName = text(1);
    mail.SmtpServer = text(2);
    mail.SmtpUserId = text(3);
    mail.SmtpPort = text(4);
}

// Builds the account from the stored settings, not from the boxes, so a caller must store first
// when the boxes matter. A settings error is reported and gives false. A certificate stored
// earlier is applied before the password step, which gives false when the user cancels.
bool MailSettingsTestWindow::account(SmtpAccount& account)
{
    QString error;
    if (!SmtpAccount::fromSettings(m_settings.mailAndLogo(), account, error)) {
        reportFailure(error);
        return false;
    }
    TrustedMailCertificate::applyTo(account, m_settings.DataDirectory());
    return MailPasswordPrompt::complete(dialogs(), this, account);
}

void MailSettingsTestWindow::Verbind()
{
    // Stored first so that the account built below uses what is in the boxes now.
    storeSettings();
    m_lights->clear();
    m_reason->clear();
    // Reset up front so that a failed or cancelled attempt leaves Verstuur refused.
    m_connected = false;
    SmtpAccount smtp;
    if (!account(smtp))
        return;
    SmtpOutcome outcome = SmtpSender::probe(smtp);
    // There is only one retry. If the user accepts the certificate, it is applied to the account
    // and the probe runs once more; a refusal or a failed store keeps the first outcome.
    if (outcome.untrustedCertificate && offerTrust(smtp)) {
        TrustedMailCertificate::applyTo(smtp, m_settings.DataDirectory());
        outcome = SmtpSender::probe(smtp);
    }
    showOutcome(outcome, false);
    // Only a successful probe unlocks Verstuur, and the unencrypted notice shows only for a
    // successful connection without encryption.
    m_connected = outcome.sent();
    m_unencrypted->setVisible(m_connected && !outcome.encrypted);
}

bool MailSettingsTestWindow::offerTrust(const SmtpAccount& account)
{
    QString error;
    const QString fingerprint = SmtpSender::serverFingerprint(account, error);
    // An empty fingerprint means the key could not be read, and error says why.
    if (fingerprint.isEmpty()) {
        reportFailure(error);
        return false;
    }
    const QString question =
        QStringLiteral("Het certificaat van de e-mail server \"%1\" is niet ondertekend door een "
                       "bekende instantie. Dat kan kloppen bij een eigen server van de "
                       "vereniging.\n\nVingerafdruk van de sleutel (SHA-256):\n%2\n\nVergelijk "
                       "deze met de vingerafdruk die de beheerder van de server u geeft. Wilt u "
                       "dit ene certificaat vertrouwen? Verandert het later, dan wordt de "
                       "verbinding weer geweigerd.")
            .arg(account.server, fingerprint);
    if (!dialogs().question(this, question, QStringLiteral("Certificaat vertrouwen")))
        return false;
    // True only when the user agreed and the store run through runAction reports ok.
    return runAction([&] {
               return TrustedMailCertificate::store(m_settings.DataDirectory(), account.server,
                                                    fingerprint);
           })
        .ok;
}

void MailSettingsTestWindow::Verstuur()
{
    // Without a successful Verbind since the last reset, the connection-required light goes off
    // and nothing is sent.
    if (!m_connected) {
        m_lights->set(StatusLights::ConnectionRequired, false);
        return;
    }
    // The account is rebuilt from the settings as stored at the last Verbind, because this step
    // does not store the boxes again.
    SmtpAccount smtp;
    if (!account(smtp))
        return;
    MailMessage message;
    message.recipient = m_recipient->text();
    message.subject = m_subject->text();
    message.body = m_body->toPlainText();
    const SmtpOutcome outcome = SmtpSender::send(smtp, message);
    showOutcome(outcome, true);
    // On failure, the sent light is turned off explicitly after showOutcome.
    if (!outcome.sent())
        m_lights->set(StatusLights::Sent, false);
}

void MailSettingsTestWindow::showOutcome(const SmtpOutcome& outcome, bool sentLight)
{
    m_lights->show(outcome, sentLight);
    // The label is emptied on success so that an earlier failure's reason does not linger.
    m_reason->setText(outcome.sent() ? QString() : outcome.error);
}

// Resets only the window's state, with no call to SmtpSender, so Verstuur again needs a Verbind.
void MailSettingsTestWindow::Verbreek()
{
    m_connected = false;
    m_unencrypted->hide();
    m_lights->clear();
    m_reason->clear();
}

void MailSettingsTestWindow::onClose()
{
    // Edits are stored and written to disk on close, whether or not they were tested.
    Verbreek();
    storeSettings();
    runAction([this] { return m_settings.writeMailAndLogo(); });
}
