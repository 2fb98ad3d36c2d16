/*
 * Runs one pass over a list of invoices as a chain of event-loop steps. next() books a batch
 * through prepare() and book() and queues the PDFs of what was booked on an InvoicePdfQueue.
 * Without mail it then schedules the next batch; when mailing, it waits for that one invoice's PDF
 * and sends it on a QThread whose finished signal leads to sent(). advance() schedules the
 * following step, pausing only between messages. The result lists are filled as the run goes and
 * read by summary(). Each path that ends the run reaches finish(), most through drainAndFinish(),
 * which first waits for the queued PDFs so their failures are counted.
 */
#include "core/invoicemail/invoice_sending.h"

#include "core/data/data_module.h"
#include "core/invoicemail/invoice_pdf_queue.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_store.h"
#include "core/mail/sent_mail_log.h"
#include "core/mail/smtp_sender.h"
#include "core/settings/private_files.h"
#include "core/store/pending_edits.h"
#include "core/store/transaction.h"

#include <QDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
// How long the booking waits for the PDFs before it looks again.
constexpr int WaitMs = 5;

// Without a number the label is the debtor's name alone; with one it is the number, a space and
// the name.
QString label(const Invoice& invoice)
{
    return invoice.number.isEmpty() ? invoice.debtor.name
                                    : invoice.number + u' ' + invoice.debtor.name;
}

QString labels(const QList<Invoice>& invoices)
{
    QStringList list;
    for (const Invoice& invoice : invoices)
        list << label(invoice);
    return list.join(QStringLiteral(", "));
}

// Only an '@' in the trimmed address is checked; an address that passes can still be refused by
// the server, which sent() treats as a failure for this debtor only.
bool hasAddress(const Invoice& invoice)
{
    return invoice.debtor.email.trimmed().contains(QLatin1Char('@'));
}
} // namespace

InvoiceSending::InvoiceSending(DataModule& data, Ledger& ledger, QObject* parent)
    : QObject(parent), m_data(data), m_ledger(ledger)
{
}

// A QThread must not be destroyed while it runs, so a mail still being sent is waited for first;
// resetting the queue then waits in its destructor for the PDFs still being written.
InvoiceSending::~InvoiceSending()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
    m_pdfs.reset();
}

bool InvoiceSending::start(const QList<Invoice>& invoices, const Options& options)
{
    // A second start would reset the lists and the queue under a run in progress, so it is
    // refused.
    if (m_running)
        return false;
    m_options = options;
    m_invoices = invoices;
    m_booked.clear();
    m_mailed.clear();
    m_toPrint.clear();
    m_notMailed.clear();
    m_withoutPdf.clear();
    // Without a writer there is no queue, and each m_pdfs check below then skips the PDF work.
    m_pdfs = m_options.writePdf ? std::make_unique<InvoicePdfQueue>(m_options.writePdf) : nullptr;
    m_next = 0;
    m_running = true;
    m_stopRequested = false;
    m_stopped = false;
    // The first step comes from the event loop, so start() returns before anything is booked and
    // progress and finished are emitted only after it has returned.
    QTimer::singleShot(0, this, &InvoiceSending::next);
    return true;
}

QString InvoiceSending::pdfFile(const Invoice& invoice) const
{
    return QDir(m_options.folder).filePath(QStringLiteral("Factuur %1.pdf").arg(invoice.number));
}

void InvoiceSending::next()
{
    // A stop counts as stopped only while invoices remain; a stop after the last one ends like a
    // normal completion.
    if (m_stopRequested && m_next < m_invoices.size()) {
        m_stopped = true;
        return drainAndFinish(Result::success());
    }
    if (m_next >= m_invoices.size())
        return drainAndFinish(Result::success());
    // Mailing takes one invoice per step, so each is booked in its own transaction right before it
    // is sent; without mail a step takes up to BatchSize (20).
    const int size = m_options.mail ? 1 : BatchSize;
    // The booking keeps at most a batch ahead of the PDFs, so "Stop" waits for few of them;
    // it looks again shortly instead of blocking, so the window stays responsive.
    if (m_pdfs && m_pdfs->pending() > size) {
        QTimer::singleShot(WaitMs, this, &InvoiceSending::next);
        return;
    }
    // mid() clips at the end: with 45 invoices and m_next at 40 the batch holds 5. It is never
    // empty here, since m_next is below the size.
    QList<Invoice> batch = m_invoices.mid(m_next, size);
    emit progress(m_next, int(m_invoices.size()), batch.first().debtor.name);
    // prepare() may shrink `batch` to the invoices it actually booked.
    const Result prepared = prepare(batch);
    if (m_options.mail) {
        // If the folder could not be made, the invoice is booked and `batch` still holds it, so
        // m_next moves past it. If booking failed, `batch` is empty, m_next stays, and the invoice
        // is reported as not handled.
        if (!prepared) {
            m_next += int(batch.size()); // handled: booked, only its PDF is missing
            return drainAndFinish(prepared);
        }
        m_current = batch.first();
        // The attachment must exist before sending. Each mail step waits here, so only this
        // invoice's PDF can still be in the queue.
        if (m_pdfs)
            m_pdfs->wait();
        // A failed PDF ends the run instead of mailing without the attachment; the invoice is
        // booked, so it counts as handled.
        if (const Result pdf = pdfFailures(); !pdf) {
            ++m_next;
            return finish(pdf);
        }
        if (hasAddress(m_current))
            return send(m_current);
        m_toPrint << m_current;
        return advance();
    }
    // The step counts its whole batch as handled even when prepare() failed, because `batch` then
    // holds only what was booked.
    m_next += int(batch.size());
    // Invoices whose folder could not be made are already in m_withoutPdf and stay off the print
    // list. A PDF that fails later is taken off it by pdfFailures().
    for (const Invoice& invoice : std::as_const(batch))
        if (std::none_of(m_withoutPdf.cbegin(), m_withoutPdf.cend(),
                         [&](const Invoice& without) { return without.id == invoice.id; }))
            m_toPrint << invoice;
    if (!prepared)
        return drainAndFinish(prepared);
    if (const Result pdf = pdfFailures(); !pdf)
        return drainAndFinish(pdf);
    // Going through the event loop between batches lets stop() and the window's events be handled
    // before the next transaction.
    QTimer::singleShot(0, this, &InvoiceSending::next);
}

Result InvoiceSending::book(QList<Invoice>& batch)
{
    // Only drafts are stored and booked; invoices already booked pass through unchanged and are
    // not added to m_booked again.
    QList<Invoice> drafts;
    for (const Invoice& invoice : std::as_const(batch))
        if (!invoice.isBooked())
            drafts << invoice;
    if (drafts.isEmpty())
        return Result::success();
    const QString name = drafts.first().debtor.name;
    // What a window left pending is its own change, kept whatever becomes of this batch.
    if (const Result posted = PendingEdits::postAll({&m_data.rekeningtabel, &m_data.journaaltabel,
                                                     &m_data.ontvangentabel, &m_data.ledentabel});
        !posted)
        return posted;
    // Storing the drafts and booking them share this transaction. A failure in either step, or in
    // the commit, returns before `batch` or m_booked is touched.
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result saved = InvoiceStore(m_data.Database1).saveDrafts(drafts); !saved)
        return Result::failure(QStringLiteral("De factuur voor %1 kon niet worden opgeslagen: %2")
                                   .arg(name, saved.error));
    QList<qint64> ids;
    for (const Invoice& draft : std::as_const(drafts))
        ids << draft.id;
    QList<Invoice> booked;
    if (const Result done = InvoiceBooking(m_data, m_ledger).bookAll(ids, &booked); !done)
        return Result::failure(
            QStringLiteral("De factuur voor %1 kon niet worden geboekt: %2").arg(name, done.error));
    if (!transaction.commit())
        return Result::failure(QStringLiteral("De factuur voor %1 kon niet worden geboekt: %2")
                                   .arg(name, transaction.error()));
    // Unbooked entries are paired with `booked` by position. For [booked A, draft B, draft C], B
    // becomes booked[0] and C becomes booked[1], so this relies on bookAll returning them in the
    // order of `ids`.
    qsizetype next = 0;
    for (Invoice& invoice : batch)
        if (!invoice.isBooked())
            invoice = booked[next++];
    // m_booked gathers across all batches of the run, in the order booked.
    m_booked << booked;
    return Result::success();
}

Result InvoiceSending::prepare(QList<Invoice>& batch)
{
    Result booked = book(batch);
    // For example, a batch of 20 fails whole, the retry books invoices 1 to 6 each in its own
    // transaction, and the 7th fails: `batch` becomes those 6 and `booked` holds the 7th's
    // failure.
    if (!booked && batch.size() > 1) {
        // Nothing of the batch was booked: one at a time, the invoice that cannot be booked is
        // named and those before it are booked.
        QList<Invoice> done;
        for (const Invoice& invoice : std::as_const(batch)) {
            QList<Invoice> one{invoice};
            booked = book(one);
            if (!booked)
                break;
            done << one.first();
        }
        batch = done;
    } else if (!booked) {
        batch.clear();
    }
    // When nothing was booked, or no PDFs are wanted, only the booking result remains to be told.
    if (batch.isEmpty() || !m_pdfs)
        return booked;
    // Every invoice just booked is then reported without a PDF, but the message names only the
    // first.
    if (!PrivateFiles::makeDirectory(m_options.folder)) {
        m_withoutPdf << batch;
        return Result::failure(
            QStringLiteral("Factuur %1 is geboekt, maar de map %2 kan niet "
                           "worden gemaakt.")
                .arg(batch.first().number, QDir::toNativeSeparators(m_options.folder)));
    }
    // Each file is named after its invoice number, so the booked number must be in `batch` by now.
    for (const Invoice& invoice : std::as_const(batch))
        m_pdfs->add(invoice, pdfFile(invoice));
    return booked;
}

Result InvoiceSending::pdfFailures()
{
    if (!m_pdfs)
        return Result::success();
    Result result = Result::success();
    // failures() returns every failure so far, so those already recorded are skipped. Each new one
    // moves from the print list to m_withoutPdf, and only the first new one becomes the returned
    // message.
    for (const InvoicePdfQueue::Failure& failed : m_pdfs->failures()) {
        const qint64 id = failed.invoice.id;
        const auto same = [id](const Invoice& invoice) { return invoice.id == id; };
        if (std::any_of(m_withoutPdf.cbegin(), m_withoutPdf.cend(), same))
            continue;
        m_withoutPdf << failed.invoice;
        m_toPrint.removeIf(same);
        if (result)
            result = Result::failure(QStringLiteral("Factuur %1 is geboekt, maar de PDF kon niet "
                                                    "worden geschreven: %2")
                                         .arg(failed.invoice.number, failed.error));
    }
    return result;
}

void InvoiceSending::drainAndFinish(const Result& result)
{
    if (m_pdfs)
        m_pdfs->wait();
    const Result pdf = pdfFailures();
    // An earlier failure takes precedence over a PDF failure in the outcome, but pdfFailures() has
    // still recorded the PDF failures in the lists.
    finish(result ? pdf : result);
}

void InvoiceSending::send(const Invoice& invoice)
{
    MailMessage message;
    message.recipient = invoice.debtor.email.trimmed();
    message.subject = m_options.texts.subject(m_options.kind, invoice, m_options.today);
    message.body = m_options.texts.body(m_options.kind, invoice, m_options.today);
    if (m_options.writePdf)
        message.attachments << pdfFile(invoice);
    // The account and message are captured by value, so the worker thread reads no member of this
    // object while the event loop goes on.
    const SmtpAccount account = m_options.account;
    auto outcome = std::make_shared<SmtpOutcome>();
    // The outcome is shared between the worker and the handler. With `this` as context, the
    // handler runs in this object's thread after the worker's function has returned.
    m_worker = QThread::create(
        [outcome, account, message] { *outcome = SmtpSender::send(account, message); });
    connect(m_worker, &QThread::finished, this, [this, outcome, message] {
        // finished is emitted from the thread before it fully ends, so it is waited for before the
        // delete.
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        if (outcome->sent()) {
            SentMailLog::Entry entry;
            entry.name = m_current.debtor.name;
            entry.address = message.recipient;
            entry.subject = message.subject;
            entry.text = message.body;
            // The mailing is stored with the invoice before the log entry. If either write fails,
            // the invoice still counts as mailed, since the server took it, and the run ends on
            // that failure.
            Result logged = recordMailing(message.recipient);
            if (logged)
                logged = SentMailLog::append(m_data.mailtjestabel, entry);
            if (!logged) {
                m_mailed << m_current;
                ++m_next;
                return finish(logged);
            }
        }
        sent(*outcome);
    });
    m_worker->start();
}

Result InvoiceSending::recordMailing(const QString& address)
{
    // A reminder fills the reminder fields and raises the count; otherwise the first-mailing
    // fields are set. m_current is updated too, so m_mailed holds the new values.
    const bool reminder = m_options.kind == InvoiceMailTexts::Kind::Reminder;
    const QDateTime now = QDateTime::currentDateTime();
    if (reminder) {
        m_current.remindedAt = now;
        m_current.remindedTo = address;
        ++m_current.reminders;
    } else {
        m_current.mailedAt = now;
        m_current.mailedTo = address;
    }
    return InvoiceStore(m_data.Database1).recordMailing(m_current.id, reminder, now, address);
}

void InvoiceSending::sent(const SmtpOutcome& outcome)
{
    if (outcome.sent()) {
        m_mailed << m_current;
        return advance();
    }
    // The line is the invoice's label, a colon and the server's error, one per debtor the server
    // did not take.
    m_notMailed << QStringLiteral("%1: %2").arg(label(m_current), outcome.error);
    // A refused address concerns this debtor only; a server that cannot be reached or refuses
    // the login would refuse every next message too.
    if (outcome.stage != SmtpOutcome::Stage::MessageRejected) {
        // The failed invoice counts as handled, so summary() does not list it again as not
        // handled.
        ++m_next;
        return finish(Result::failure(outcome.error));
    }
    advance();
}

void InvoiceSending::advance()
{
    ++m_next;
    // The pause falls only between messages: never without mail, never after the last invoice and
    // never once a stop is asked. With delayMs 2000 the next invoice starts 2 s later.
    const bool pause = m_options.mail && m_next < m_invoices.size() && !m_stopRequested;
    QTimer::singleShot(pause ? m_options.delayMs : 0, this, &InvoiceSending::next);
}

void InvoiceSending::finish(const Result& result)
{
    // m_running drops before the signal, so a slot connected to finished may call start() again.
    m_running = false;
    emit finished(result);
}

QString InvoiceSending::summary() const
{
    QStringList lines;
    if (!m_booked.isEmpty())
        lines << QStringLiteral("Geboekt (%1): %2.").arg(m_booked.size()).arg(labels(m_booked));
    if (!m_mailed.isEmpty())
        lines << QStringLiteral("Gemaild (%1): %2.").arg(m_mailed.size()).arg(labels(m_mailed));
    if (!m_notMailed.isEmpty())
        lines << QStringLiteral("Niet gemaild: %1.").arg(m_notMailed.join(QStringLiteral("; ")));
    if (!m_withoutPdf.isEmpty())
        lines << QStringLiteral("Zonder PDF (%1, wordt bij afdrukken of mailen opnieuw gemaakt): "
                                "%2.")
                     .arg(m_withoutPdf.size())
                     .arg(labels(m_withoutPdf));
    if (!m_toPrint.isEmpty())
        lines << QStringLiteral("Af te drukken (%1): %2.")
                     .arg(m_toPrint.size())
                     .arg(labels(m_toPrint));
    // The folder line appears once any invoice was handled and PDFs were wanted.
    if (m_next > 0 && m_options.writePdf)
        lines << QStringLiteral("De PDF's staan in %1.")
                     .arg(QDir::toNativeSeparators(m_options.folder));
    // Everything from m_next on was never handled, because of a stop or a failure that ended the
    // run.
    if (m_next < m_invoices.size()) {
        const QList<Invoice> left = m_invoices.mid(m_next);
        lines << QStringLiteral("Niet behandeld (%1): %2.").arg(left.size()).arg(labels(left));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Er was niets te doen.");
    return lines.join(u'\n');
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_invoice_sending.cpp"
