#pragma once

#include "gui/app/page.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class StatusLights;

// "Test e-mail instellingen": edits the five mail settings and tries them step by step:
// connect (and log in), send one test message, disconnect, with a light per event.
class MailSettingsTestWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm36";

    explicit MailSettingsTestWindow(PageContext& context, QWidget* parent = nullptr);

    void Verbind();
    void Verstuur();
    void Verbreek();
    StatusLights* lights() const { return m_lights; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildSettings();
    void storeSettings();
    bool account(struct SmtpAccount& account);
    // After a refused certificate: shows the key's fingerprint and, when the treasurer
    // trusts it, stores it with the mail settings. True when stored.
    bool offerTrust(const struct SmtpAccount& account);
    void showOutcome(const struct SmtpOutcome& outcome, bool sentLight);

    QLineEdit* m_recipient = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QList<QLineEdit*> m_settingBoxes;
    StatusLights* m_lights = nullptr;
    QLabel* m_unencrypted = nullptr;
    // Why the last step failed, in the server's own terms made Dutch; empty after success.
    QLabel* m_reason = nullptr;
    bool m_connected = false;
};
