#pragma once

#include "core/mail/merge_extras.h"
#include "core/mail/smtp_account.h"
#include "core/mail/smtp_outcome.h"
#include "core/result.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QTextDocument;
class QThread;
class Table;

// One mailing: a message to every member with an "@" in `Email`, in the members table's
// order under its filter. Each member is merged into the editor's document, sent from a
// worker thread (the window stays responsive) and, once the server accepted it, logged;
// then the editor gets the template back. The run goes on from the event loop, one member
// at a time, with the chosen pause between messages.
class MailingRun : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        SmtpAccount account;
        QString subject;
        QStringList attachments;
        int delayMs = 1000;
        // Where the unmerged template is kept during the run ("tempprint.hlp"); empty for none.
        QString workingCopy;
        // What the window that chose the members fills in beyond their fields.
        MergeExtras extras;
    };

    MailingRun(Table& members, Table& log, QTextDocument& editor, QObject* parent = nullptr);
    ~MailingRun() override;

    // Starts at the first member; false while a run is going on.
    bool start(const Options& options);
    // Ends the run after the message being sent.
    void stop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }
    // Of the last run: the members gone through, the messages the server accepted and the
    // names of the members passed over for want of an e-mail address.
    int membersDone() const { return m_number; }
    int sentCount() const { return m_sent; }
    const QStringList& withoutAddress() const { return m_withoutAddress; }

signals:
    // The message to member number `number` is handed to the server.
    void sendStarted(int number);
    // How that conversation went, and the member's number (every member counts).
    void messageDone(int number, const SmtpOutcome& outcome);
    // Ok at the end or after "Stop"; the failure that ended the run otherwise.
    void finished(const Result& result);

private:
    void nextMember();
    void sendCurrent();
    void sent(const SmtpOutcome& outcome);
    void restoreTemplate();
    void finish(const Result& result);

    Table& m_members;
    Table& m_log;
    QTextDocument& m_editor;
    Options m_options;
    std::unique_ptr<QTextDocument> m_template;
    QThread* m_worker = nullptr;
    int m_number = 0;
    int m_sent = 0;
    QStringList m_withoutAddress;
    bool m_running = false;
    bool m_stopRequested = false;
    QString m_currentName;
    QString m_currentAddress;
};
