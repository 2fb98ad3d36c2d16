/*
 * Drives a mailing step by step from the event loop. start snapshots the editor's document as the
 * template and schedules nextMember, which passes over members without an "@" and hands the first
 * addressed one to sendCurrent. sendCurrent merges that member into the live editor and runs
 * SmtpSender::send on a new QThread. When the thread finishes, sent logs an accepted message,
 * restores the template and either ends the run or schedules the next member after delayMs. At
 * most one worker thread exists at a time.
 */
#include "core/mail/mailing_run.h"

#include "core/mail/member_merge.h"
#include "core/mail/sent_mail_log.h"
#include "core/mail/smtp_sender.h"
#include "core/richtext/rtf_writer.h"
#include "core/store/table.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <QTimer>

MailingRun::MailingRun(Table& members, Table& log, QTextDocument& editor, QObject* parent)
    : QObject(parent), m_members(members), m_log(log), m_editor(editor)
{
}

MailingRun::~MailingRun()
{
    // Blocks until a send still in progress has ended before deleting its thread.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

bool MailingRun::start(const Options& options)
{
    if (m_running)
        return false;
    m_options = options;
    // This clone is what restoreTemplate puts back after each member, so the unmerged text
    // survives the merges.
    m_template.reset(m_editor.clone());
    if (!options.workingCopy.isEmpty())
        RtfWriter::writeFile(m_editor, options.workingCopy);
    m_number = 0;
    m_sent = 0;
    m_withoutAddress.clear();
    m_running = true;
    m_stopRequested = false;
    // Even with no active table or no first row, finished is emitted from the event loop, so a
    // receiver connected after start still gets it.
    if (!m_members.isActive() || !m_members.first()) {
        QTimer::singleShot(0, this, [this] { finish(Result::success()); });
        return true;
    }
    QTimer::singleShot(0, this, &MailingRun::nextMember);
    return true;
}

void MailingRun::nextMember()
{
    // Every member visited counts: with three members where the second has no address, the numbers
    // are 1, 2 and 3, and messages go to 1 and 3.
    while (!m_stopRequested && m_members.recordCount() > 0 && !m_members.eof()) {
        ++m_number;
        const QString address = m_members.asString(QStringLiteral("Email")).trimmed();
        if (address.contains(QLatin1Char('@'))) {
            m_currentAddress = address;
            m_currentName = m_members.asString(QStringLiteral("Naam"));
            sendCurrent();
            return;
        }
        m_withoutAddress << m_members.asString(QStringLiteral("Naam")).trimmed();
        // If next() does not move the row, the loop stops instead of counting the same member
        // again.
        const int before = m_members.row();
        m_members.next();
        if (m_members.row() == before)
            break; // the last member
    }
    finish(Result::success());
}

void MailingRun::sendCurrent()
{
    // The merge goes into the live editor, so both the body and the logged text are merged until
    // restoreTemplate runs.
    MemberMerge::mergeInto(m_editor, m_members, m_options.extras);
    MailMessage message;
    message.recipient = m_currentAddress;
    message.subject = m_options.subject;
    message.body = m_editor.toPlainText();
    message.attachments = m_options.attachments;
    // The account and message are captured by value, so the worker thread reads no member of this
    // object.
    const SmtpAccount account = m_options.account;
    emit sendStarted(m_number);
    // Shared, so the worker writes the outcome and the finished handler reads it after the thread
    // is done.
    auto outcome = std::make_shared<SmtpOutcome>();
    m_worker = QThread::create(
        [outcome, account, message] { *outcome = SmtpSender::send(account, message); });
    // With this as the context, the handler runs in this object's thread; wait makes sure the
    // thread has fully ended before it is deleted.
    connect(m_worker, &QThread::finished, this, [this, outcome] {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        sent(*outcome);
    });
    m_worker->start();
}

void MailingRun::sent(const SmtpOutcome& outcome)
{
    Result logged = Result::success();
    if (outcome.sent()) {
        ++m_sent;
        SentMailLog::Entry entry;
        entry.name = m_currentName;
        entry.address = m_currentAddress;
        entry.subject = m_options.subject;
        entry.text = m_editor.toPlainText();
        logged = SentMailLog::append(m_log, entry);
    }
    emit messageDone(m_number, outcome);
    restoreTemplate();
    // A failed send ends the whole run with its error, and messages accepted earlier stay logged.
    if (!outcome.sent())
        return finish(Result::failure(outcome.error));
    // A failed log write also ends the run, even though this message was sent.
    if (!logged)
        return finish(logged);
    const int before = m_members.row();
    // A stop requested during the send takes effect here, once that message is done.
    if (m_stopRequested || !m_members.next() || m_members.eof() || m_members.row() == before)
        return finish(Result::success());
    QTimer::singleShot(m_options.delayMs, this, &MailingRun::nextMember);
}

void MailingRun::restoreTemplate()
{
    if (!m_template)
        return;
    // Clearing and reinserting marks the document modified, so the earlier flag is put back
    // afterwards.
    const bool modified = m_editor.isModified();
    m_editor.clear();
    QTextCursor(&m_editor).insertFragment(QTextDocumentFragment(m_template.get()));
    m_editor.setModified(modified);
}

void MailingRun::finish(const Result& result)
{
    // After sent this restores a second time, which only reinserts the same snapshot.
    restoreTemplate();
    m_running = false;
    emit finished(result);
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_mailing_run.cpp"
