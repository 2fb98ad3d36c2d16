#pragma once

#include "core/invoicemail/invoice_mail_texts.h"
#include "core/invoices/invoice.h"
#include "core/mail/smtp_account.h"
#include "core/mail/smtp_outcome.h"
#include "core/result.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class DataModule;
class InvoicePdfQueue;
class Ledger;
class QThread;

// Books, writes and sends invoices: drafts are stored and booked first, every invoice is
// written as PDF into the folder, mailed with it as attachment when the debtor has an e-mail
// address and the account is given, and otherwise left to be printed. A message the server
// accepted is logged as every mail of the program, and the invoice keeps when and to which
// address it (or its reminder) was mailed. The sending runs on a worker thread, the PDFs are
// written on worker threads beside the booking (InvoicePdfQueue), and the run goes on from the
// event loop, so the window stays responsive.
//
// When mailing, each invoice is booked in a transaction of its own right before it is sent,
// so a server that gives up leaves nothing booked that was not offered to it. Without mail
// the invoices are booked a batch at a time, each batch one transaction (drafts stored and
// booked together): a kill leaves every batch booked whole or not at all.
//
// Invariant: "Stop" ends the run between two invoices (two batches), never inside one, and
// only once the PDFs of everything booked are written, so each invoice the run booked is
// booked whole, has its PDF (or is reported without one) and is either mailed, left to print
// or reported as not mailed; the lists say which.
class InvoiceSending : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // No server: nothing is mailed, every invoice is left to print.
        bool mail = false;
        SmtpAccount account;
        InvoiceMailTexts texts;
        InvoiceMailTexts::Kind kind = InvoiceMailTexts::Kind::Invoice;
        QString folder; // where the PDFs are written
        // Writes the invoice as PDF (the report engine's, handed in by the window).
        std::function<Result(const Invoice&, const QString& fileName)> writePdf;
        QDate today = QDate::currentDate();
        int delayMs = 0; // pause between two messages
    };

    InvoiceSending(DataModule& data, Ledger& ledger, QObject* parent = nullptr);
    ~InvoiceSending() override;

    // Starts with the first invoice; false while a run is going on.
    bool start(const QList<Invoice>& invoices, const Options& options);
    // Ends the run once the invoice being handled is done.
    void stop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }
    bool wasStopped() const { return m_stopped; }

    // Of the last run, each in the order handled.
    int total() const { return int(m_invoices.size()); }
    int handledCount() const { return m_next; }
    const QList<Invoice>& booked() const { return m_booked; }
    const QList<Invoice>& mailed() const { return m_mailed; }
    const QList<Invoice>& toPrint() const { return m_toPrint; }
    // "2026-0003 Jansen: <why>" for each invoice the server did not take.
    const QStringList& notMailed() const { return m_notMailed; }
    // Booked, but its PDF could not be written.
    const QList<Invoice>& withoutPdf() const { return m_withoutPdf; }
    // How many invoices one transaction books when nothing is mailed.
    static constexpr int BatchSize = 20;
    // The PDF written for an invoice handled, by its number.
    QString pdfFile(const Invoice& invoice) const;
    // What the run did, in Dutch, for the treasurer: what was booked, mailed, to print and
    // what was left undone.
    QString summary() const;

signals:
    // Invoice `index` (from 0) of `total` is being handled; `name` is its debtor.
    void progress(int index, int total, const QString& name);
    // Ok at the end or after "Stop"; the failure that ended the run otherwise.
    void finished(const Result& result);

private:
    void next();
    // Stores and books the drafts among `batch` in one transaction; the booked ones replace
    // them. On a failure nothing of the batch is booked.
    Result book(QList<Invoice>& batch);
    // Books the batch, one at a time when it fails whole, so the invoice that cannot be booked
    // is named and those before it are booked; queues the PDFs of what was booked.
    Result prepare(QList<Invoice>& batch);
    // The PDFs written so far that failed: taken from the print list, and told as the
    // failure that ends the run.
    Result pdfFailures();
    void drainAndFinish(const Result& result);
    void send(const Invoice& invoice);
    void sent(const SmtpOutcome& outcome);
    // Keeps with the invoice that the server took it for `address`, now.
    Result recordMailing(const QString& address);
    void advance();
    void finish(const Result& result);

    DataModule& m_data;
    Ledger& m_ledger;
    Options m_options;
    QList<Invoice> m_invoices;
    QList<Invoice> m_booked;
    QList<Invoice> m_mailed;
    QList<Invoice> m_toPrint;
    QStringList m_notMailed;
    QList<Invoice> m_withoutPdf;
    std::unique_ptr<InvoicePdfQueue> m_pdfs;
    Invoice m_current;
    QThread* m_worker = nullptr;
    int m_next = 0;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_stopped = false;
};
