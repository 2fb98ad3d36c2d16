/*
 * Mail-merge editor that sends one message per selected member. The constructor builds the
 * rich-text editor, a side panel for subject, attachments, delay and status, and a MailingRun
 * bound to the editor's own document. Emailen1Click collects into one options set the account,
 * password, subject, attachments, delay and the selection stored by receive, then starts the run.
 * setMailing locks the text and menu while the run is busy. The run reports each message to
 * messageDone and its end to mailingFinished, which unlocks the window and shows a summary.
 */
#include "gui/mail/email_editor_window.h"

#include "core/data/data_module.h"
#include "core/mail/smtp_account.h"
#include "core/mail/trusted_mail_certificate.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/mail/mail_password_prompt.h"
#include "gui/mail/placeholder_panel.h"
#include "gui/mail/sent_notice.h"
#include "gui/mail/status_lights.h"
#include "gui/mail/template_file_window.h"
#include "gui/widgets/colour_button.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Pauses in milliseconds, in the same order as the delay combo box entries "0,5 Sec" to "3,0 Sec".
// Index 2 therefore gives 1500 ms.
const int kDelays[] = {500, 1000, 1500, 2000, 3000};
} // namespace

EmailEditorWindow::EmailEditorWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Bewerken e-mail"),
           QStringLiteral("4.3 MAILING"), parent)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setMenuBar(buildMenu());
    auto* row = new QHBoxLayout;
    m_text = new QTextEdit(content);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setAcceptRichText(true);
    m_text->setTabChangesFocus(false);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setMinimumSize(480, 360);
    row->addWidget(m_text, 1);
    row->addWidget(buildSide());
    column->addLayout(row, 1);
    m_notice = new SentNotice(this);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);

    // The mailing works on the editor's own document, so the user sees each merged letter.
    m_run = new MailingRun(context.data.ledentabel, context.data.mailtjestabel, *m_text->document(),
                           this);
    // messageDone updates the lights and counter after each message. mailingFinished unlocks the
    // window and reports the outcome, so both must be connected before any run can start.
    connect(m_run, &MailingRun::messageDone, this, &EmailEditorWindow::messageDone);
    connect(m_run, &MailingRun::finished, this, &EmailEditorWindow::mailingFinished);
}

EmailEditorWindow::~EmailEditorWindow() = default;

QMenuBar* EmailEditorWindow::buildMenu()
{
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* files = m_menu->addMenu(QStringLiteral("Bestand"));
    files
        ->addAction(QStringLiteral("Opslaan e-mail"), this,
                    [this] {
                        // Saving opens the template file window only when the text has changed
                        // since it was last marked unmodified; otherwise the menu item does
                        // nothing.
                        if (m_text->document()->isModified())
                            openWindow(WindowId(TemplateFileWindow::MailSaveName),
                                       templatePayload());
                    })
        ->setObjectName(QStringLiteral("Opslaan1"));
    // Loading always opens the template file window, with the same payload used for saving.
    files
        ->addAction(
            QStringLiteral("inlezen e-mail body"), this,
            [this] { openWindow(WindowId(TemplateFileWindow::MailLoadName), templatePayload()); })
        ->setObjectName(QStringLiteral("inlezen1"));
    files->addAction(QStringLiteral("Sluiten"), this, [this] { closePage(); })
        ->setObjectName(QStringLiteral("Sluiten2"));
    QMenu* layout = m_menu->addMenu(QStringLiteral("Opmaak"));
    layout->addAction(QStringLiteral("Font"), this, &EmailEditorWindow::chooseFont)
        ->setObjectName(QStringLiteral("Font1"));
    layout->addAction(QStringLiteral("Kleur"), this, &EmailEditorWindow::chooseColour)
        ->setObjectName(QStringLiteral("Kleur2"));
    QMenu* output = m_menu->addMenu(QStringLiteral("Uitvoer"));
    // This action sits in m_menu, which setMailing disables during a run, so a second mailing
    // cannot be started from the menu while one is in progress.
    output->addAction(QStringLiteral("E-mailen"), this, &EmailEditorWindow::Emailen1Click)
        ->setObjectName(QStringLiteral("Emailen1"));
    return m_menu;
}

QWidget* EmailEditorWindow::buildSide()
{
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        boldLabel(QStringLiteral("De e-mail wordt verstuurd in gewone tekst."), side));
    column->addWidget(boldLabel(QStringLiteral("Ook wanneer de tekst is opgemaakt."), side));
    column->addWidget(new PlaceholderPanel(3, side));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Mail onderwerp"), side), 0, 0);
    // The subject starts with a default text and is capped at 60 characters. Emailen1Click reads
    // it as it stands when sending begins.
    m_subject = new QLineEdit(QStringLiteral("verenigingsbericht"), side);
    m_subject->setObjectName(QStringLiteral("Edit1"));
    m_subject->setMaxLength(60);
    grid->addWidget(m_subject, 0, 1);
    grid->addWidget(boldLabel(QStringLiteral("Bijlagen"), side), 1, 0, Qt::AlignTop);
    // The attachment list is read-only; only chooseAttachments fills it, and Emailen1Click splits
    // it into file paths by line.
    m_attachments = new QPlainTextEdit(side);
    m_attachments->setObjectName(QStringLiteral("Memo1"));
    m_attachments->setReadOnly(true);
    m_attachments->setFixedHeight(60);
    grid->addWidget(m_attachments, 1, 1);
    auto* attach = new ColourButton(QStringLiteral("bijlagen invoegen"), side);
    attach->setObjectName(QStringLiteral("SRColorButton1"));
    connect(attach, &QPushButton::clicked, this, &EmailEditorWindow::chooseAttachments);
    grid->addWidget(attach, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Vertraging tussen\nde e-mails"), side), 3, 0);
    m_delay = new QComboBox(side);
    m_delay->setObjectName(QStringLiteral("ComboBox1"));
    m_delay->addItems({QStringLiteral("0,5 Sec"), QStringLiteral("1,0 Sec"),
                       QStringLiteral("1,5 Sec"), QStringLiteral("2,0 Sec"),
                       QStringLiteral("3,0 Sec")});
    // Index 1 selects "1,0 Sec", so a new window waits 1000 ms between messages.
    m_delay->setCurrentIndex(1);
    grid->addWidget(m_delay, 3, 1, Qt::AlignLeft);
    column->addLayout(grid);

    auto* statusRow = new QHBoxLayout;
    auto* statusColumn = new QVBoxLayout;
    m_status = new QLabel(side);
    m_status->setObjectName(QStringLiteral("Label5"));
    m_counter = new QLabel(side);
    m_counter->setObjectName(QStringLiteral("Label6"));
    QFont big = m_counter->font();
    big.setPointSize(20);
    big.setBold(true);
    m_status->setFont(big);
    m_counter->setFont(big);
    m_counter->setMinimumWidth(90);
    statusColumn->addWidget(m_status);
    statusColumn->addWidget(m_counter);
    m_stop = new ColourButton(QStringLiteral(" Stop "), side);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    // Stop stays disabled until setMailing(true) enables it when a run starts.
    m_stop->setEnabled(false);
    m_stop->setToolTip(QStringLiteral("Stopt de mailing na het bericht dat nu verstuurd wordt"));
    // Stop disables itself at once so it cannot be pressed twice. "Stoppen..." stays visible until
    // mailingFinished replaces it with "KLAAR" or "Afgebroken".
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_run->stop();
        m_stop->setEnabled(false);
        m_status->setText(QStringLiteral("Stoppen..."));
    });
    statusColumn->addWidget(m_stop, 0, Qt::AlignLeft);
    statusColumn->addStretch(1);
    statusRow->addLayout(statusColumn);
    m_lights = new StatusLights(false, false, side);
    statusRow->addWidget(m_lights);
    column->addLayout(statusRow);
    column->addStretch(1);
    return side;
}

int EmailEditorWindow::delayMs() const
{
    // The combo box index is clamped to the five entries of kDelays. If nothing is selected,
    // currentIndex() returns -1, which becomes 0 and gives 500 ms.
    return kDelays[qBound(0, m_delay->currentIndex(), 4)];
}

void EmailEditorWindow::chooseFont()
{
    const std::optional<QFont> font = dialogs().chooseFont(this, m_text->currentFont());
    // A chosen font is applied only when text is selected; without a selection the choice is
    // dropped. Either way, focus goes back to the editor.
    if (font && m_text->textCursor().hasSelection())
        m_text->setCurrentFont(*font);
    m_text->setFocus();
}

void EmailEditorWindow::chooseColour()
{
    const std::optional<QColor> colour = dialogs().chooseColour(this, m_text->textColor());
    // Like chooseFont, a colour is applied only to selected text.
    if (colour && m_text->textCursor().hasSelection())
        m_text->setTextColor(*colour);
    m_text->setFocus();
}

void EmailEditorWindow::chooseAttachments()
{
    const QString chosen = dialogs().getOpenFileName(this, QStringLiteral("Bijlagen kiezen"),
                                                     m_settings.DataDirectory());
    // Cancelling leaves the current list as it is. A new choice replaces the previous attachments
    // instead of adding to them.
    if (chosen.isEmpty())
        return;
    // Several files come back one per line, as the list shows them.
    m_attachments->setPlainText(chosen);
}

void EmailEditorWindow::Emailen1Click()
{
    // A click during a run is ignored, so only one MailingRun is ever active.
    if (m_run->isRunning())
        return;
    m_lights->clear();
    const MailAndLogoRecord& mail = m_settings.mailAndLogo();
    if (mail.SmtpServer.trimmed().isEmpty())
        return; // nothing to send to; the status text stays as it was
    MailingRun::Options options;
    QString error;
    // If the mail settings cannot be turned into an account, the error is shown and nothing
    // starts; the window stays unlocked.
    if (!SmtpAccount::fromSettings(mail, options.account, error))
        return reportFailure(error);
    TrustedMailCertificate::applyTo(options.account, m_settings.DataDirectory());
    // If the password prompt is not completed, the mailing is abandoned before any options are
    // filled.
    if (!MailPasswordPrompt::complete(dialogs(), this, options.account))
        return;
    options.subject = m_subject->text();
    // Empty lines are skipped, so an empty attachment list yields no attachments.
    options.attachments = m_attachments->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    options.delayMs = delayMs();
    // This is the selection from the last receive call. Without one, the default-constructed
    // MergeExtras is passed.
    options.extras = m_selection;
    options.workingCopy =
        QDir(m_settings.DataDirectory()).filePath(QStringLiteral("tempprint.hlp"));
    m_counter->clear();
    m_status->setText(QStringLiteral("Bezig"));
    // The window is locked before start is called, so the document cannot be edited once the run
    // is working on it.
    setMailing(true);
    m_run->start(options);
}

void EmailEditorWindow::receive(const WindowPayload& payload)
{
    m_selection = payload.mailingSelection;
}

void EmailEditorWindow::messageDone(int number, const SmtpOutcome& outcome)
{
    m_lights->clear();
    // The lights are cleared first so they show only the current message's outcome, not a mix with
    // earlier ones.
    m_lights->show(outcome, true);
    m_counter->setText(QString::number(number));
    // The sent notice appears only for messages that were actually sent, and only while this
    // window is visible.
    if (outcome.sent() && isVisible())
        m_notice->showOver(this);
}

void EmailEditorWindow::mailingFinished(const Result& result)
{
    // Unlocking comes first so the window is usable again whether the run succeeded or failed.
    setMailing(false);
    m_status->setText(result ? QStringLiteral("KLAAR") : QStringLiteral("Afgebroken"));
    // Every member gone through counts, also one after the last message sent.
    m_counter->setText(QString::number(m_run->membersDone()));
    if (!result)
        return reportFailure(result.error);
    // Example: 3 messages sent and two members skipped gives "3 e-mails verstuurd." followed by "2
    // leden zonder e-mailadres kreeg niets:" and their names joined by commas.
    QString summary = m_run->sentCount() == 1
                          ? QStringLiteral("1 e-mail verstuurd.")
                          : QStringLiteral("%1 e-mails verstuurd.").arg(m_run->sentCount());
    if (const QStringList& skipped = m_run->withoutAddress(); !skipped.isEmpty())
        summary += QStringLiteral("\n%1 zonder e-mailadres kreeg niets: %2.")
                       .arg(skipped.size() == 1 ? QStringLiteral("1 lid")
                                                : QStringLiteral("%1 leden").arg(skipped.size()),
                            skipped.join(QStringLiteral(", ")));
    dialogs().information(this, summary, QStringLiteral("E-mail verstuurd"));
}

void EmailEditorWindow::setMailing(bool mailing)
{
    // While a run is active the text is read-only and the whole menu is disabled; only Stop is
    // enabled.
    m_text->setReadOnly(mailing);
    m_menu->setEnabled(!mailing);
    m_stop->setEnabled(mailing);
}

bool EmailEditorWindow::canClose()
{
    // Closing in the middle of a mailing would lose track of what was sent.
    return !m_run->isRunning();
}

void EmailEditorWindow::onClose()
{
    // Clearing the lights and hiding the notice means a reopened window starts without the last
    // run's status.
    m_lights->clear();
    m_notice->hide();
}
