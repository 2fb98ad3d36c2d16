#pragma once

#include "core/mail/mailing_run.h"
#include "gui/app/page.h"
#include "gui/mail/template_editor.h"

class ColourButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QTextEdit;
class SentNotice;
class StatusLights;

// "Bewerken e-mail": the message text with merge codes, the subject, the attachments and the
// mailing itself, one message per selected member with an e-mail address. The mailing runs
// from the event loop with the sending on a worker thread, so the window keeps answering;
// the status, counter and lights follow each message and "Stop" ends it after the current one.
class EmailEditorWindow : public Page, public TemplateEditor
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm25";

    explicit EmailEditorWindow(PageContext& context, QWidget* parent = nullptr);
    ~EmailEditorWindow() override;

    QTextEdit* templateText() const override { return m_text; }
    // "E-mailen".
    void Emailen1Click();
    bool isMailing() const { return m_run->isRunning(); }
    StatusLights* lights() const { return m_lights; }
    // The pause chosen between two messages.
    int delayMs() const;
    void receive(const WindowPayload& payload) override;
    // The members the mailing window handed over, with what they add to the merge fields.
    const MergeExtras& mailingSelection() const { return m_selection; }

protected:
    void onClose() override;
    bool canClose() override;

private:
    QMenuBar* buildMenu();
    QWidget* buildSide();
    void chooseFont();
    void chooseColour();
    void chooseAttachments();
    void messageDone(int number, const SmtpOutcome& outcome);
    void mailingFinished(const Result& result);
    void setMailing(bool mailing);

    QTextEdit* m_text = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_attachments = nullptr;
    QComboBox* m_delay = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_counter = nullptr;
    StatusLights* m_lights = nullptr;
    ColourButton* m_stop = nullptr;
    QMenuBar* m_menu = nullptr;
    SentNotice* m_notice = nullptr;
    MailingRun* m_run = nullptr;
    // The members the mailing window chose, with what they add to the merge fields.
    MergeExtras m_selection;
};
