#include "core/invoicemail/invoice_sending.h"

#include "core/data/data_module.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_store.h"
#include "core/mail/sent_mail_log.h"
#include "core/mail/smtp_sender.h"
#include "core/settings/private_files.h"

#include <QDir>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {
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

bool hasAddress(const Invoice& invoice)
{
    return invoice.debtor.email.trimmed().contains(QLatin1Char('@'));
}
} // namespace

InvoiceSending::InvoiceSending(DataModule& data, Ledger& ledger, QObject* parent)
    : QObject(parent), m_data(data), m_ledger(ledger)
{
}

InvoiceSending::~InvoiceSending()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

bool InvoiceSending::start(const QList<Invoice>& invoices, const Options& options)
{
    if (m_running)
        return false;
    m_options = options;
    m_invoices = invoices;
    m_booked.clear();
    m_mailed.clear();
    m_toPrint.clear();
    m_notMailed.clear();
    m_next = 0;
    m_running = true;
    m_stopRequested = false;
    m_stopped = false;
    QTimer::singleShot(0, this, &InvoiceSending::next);
    return true;
}

QString InvoiceSending::pdfFile(const Invoice& invoice) const
{
    return QDir(m_options.folder).filePath(QStringLiteral("Factuur %1.pdf").arg(invoice.number));
}

void InvoiceSending::next()
{
    if (m_stopRequested && m_next < m_invoices.size()) {
        m_stopped = true;
        return finish(Result::success());
    }
    if (m_next >= m_invoices.size())
        return finish(Result::success());
    m_current = m_invoices[m_next];
    emit progress(m_next, int(m_invoices.size()), m_current.debtor.name);
    if (const Result prepared = prepare(m_current); !prepared) {
        if (m_current.isBooked())
            ++m_next; // handled: booked, only its PDF is missing
        return finish(prepared);
    }
    if (m_options.mail && hasAddress(m_current))
        return send(m_current);
    m_toPrint << m_current;
    advance();
}

Result InvoiceSending::prepare(Invoice& invoice)
{
    if (!invoice.isBooked()) {
        InvoiceStore store(m_data.Database1);
        if (const Result saved = store.saveDraft(invoice); !saved)
            return Result::failure(
                QStringLiteral("De factuur voor %1 kon niet worden opgeslagen: %2")
                    .arg(invoice.debtor.name, saved.error));
        if (const Result booked = InvoiceBooking(m_data, m_ledger).book(invoice.id, &invoice);
            !booked) {
            // Nothing of it was booked: the draft goes too, so no half run stays behind.
            store.removeDraft(invoice.id);
            return Result::failure(QStringLiteral("De factuur voor %1 kon niet worden geboekt: %2")
                                       .arg(invoice.debtor.name, booked.error));
        }
        m_booked << invoice;
    }
    if (!m_options.writePdf)
        return Result::success();
    if (!PrivateFiles::makeDirectory(m_options.folder))
        return Result::failure(
            QStringLiteral("Factuur %1 is geboekt, maar de map %2 kan niet "
                           "worden gemaakt.")
                .arg(invoice.number, QDir::toNativeSeparators(m_options.folder)));
    if (const Result written = m_options.writePdf(invoice, pdfFile(invoice)); !written)
        return Result::failure(QStringLiteral("Factuur %1 is geboekt, maar de PDF kon niet worden "
                                              "geschreven: %2")
                                   .arg(invoice.number, written.error));
    return Result::success();
}

void InvoiceSending::send(const Invoice& invoice)
{
    MailMessage message;
    message.recipient = invoice.debtor.email.trimmed();
    message.subject = m_options.texts.subject(m_options.kind, invoice, m_options.today);
    message.body = m_options.texts.body(m_options.kind, invoice, m_options.today);
    if (m_options.writePdf)
        message.attachments << pdfFile(invoice);
    const SmtpAccount account = m_options.account;
    auto outcome = std::make_shared<SmtpOutcome>();
    m_worker = QThread::create(
        [outcome, account, message] { *outcome = SmtpSender::send(account, message); });
    connect(m_worker, &QThread::finished, this, [this, outcome, message] {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        if (outcome->sent()) {
            SentMailLog::Entry entry;
            entry.name = m_current.debtor.name;
            entry.address = message.recipient;
            entry.subject = message.subject;
            entry.text = message.body;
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
    m_notMailed << QStringLiteral("%1: %2").arg(label(m_current), outcome.error);
    // A refused address concerns this debtor only; a server that cannot be reached or refuses
    // the login would refuse every next message too.
    if (outcome.stage != SmtpOutcome::Stage::MessageRejected) {
        ++m_next;
        return finish(Result::failure(outcome.error));
    }
    advance();
}

void InvoiceSending::advance()
{
    ++m_next;
    const bool pause = m_options.mail && m_next < m_invoices.size() && !m_stopRequested;
    QTimer::singleShot(pause ? m_options.delayMs : 0, this, &InvoiceSending::next);
}

void InvoiceSending::finish(const Result& result)
{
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
    if (!m_toPrint.isEmpty())
        lines << QStringLiteral("Af te drukken (%1): %2.")
                     .arg(m_toPrint.size())
                     .arg(labels(m_toPrint));
    if (m_next > 0 && m_options.writePdf)
        lines << QStringLiteral("De PDF's staan in %1.")
                     .arg(QDir::toNativeSeparators(m_options.folder));
    if (m_next < m_invoices.size()) {
        const QList<Invoice> left = m_invoices.mid(m_next);
        lines << QStringLiteral("Niet behandeld (%1): %2.").arg(left.size()).arg(labels(left));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Er was niets te doen.");
    return lines.join(u'\n');
}
