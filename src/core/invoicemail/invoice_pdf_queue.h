#pragma once

#include "core/invoices/invoice.h"
#include "core/result.h"

#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <functional>

// Writes invoice PDFs on worker threads while the caller books the next invoices: making an
// invoice's PDF costs several times what booking it does, so a run of many invoices would
// otherwise wait on one core while the others stand idle. The writer is called from several
// threads at once and must allow that (the report engine keeps its caches per thread).
//
// Invariant: wait() returns only when every PDF handed in is written or has failed, and the
// writer makes each file appear whole under its name or not at all. A PDF that was not written
// (a failure, or a kill of the program) is made again from the booked invoice when it is
// printed or mailed, since a booked invoice never changes.
class InvoicePdfQueue
{
public:
    using Writer = std::function<Result(const Invoice&, const QString& fileName)>;
    struct Failure
    {
        Invoice invoice;
        QString error;
    };

    explicit InvoicePdfQueue(Writer writer);
    // Waits for the PDFs still being written.
    ~InvoicePdfQueue();
    InvoicePdfQueue(const InvoicePdfQueue&) = delete;
    InvoicePdfQueue& operator=(const InvoicePdfQueue&) = delete;

    void add(const Invoice& invoice, const QString& fileName);
    // Blocks until every PDF handed in is written or has failed.
    void wait();
    // How many are still to be written: the caller keeps its lead small, so a stopped run is
    // not kept waiting long.
    int pending() const;
    // The PDFs that could not be written, in the order they failed.
    QList<Failure> failures() const;
    // How many writers run side by side: one per core.
    static int threads();

private:
    void written(const Invoice& invoice, const Result& result);

    Writer m_writer;
    mutable QMutex m_mutex;
    QWaitCondition m_done;
    int m_pending = 0;
    QList<Failure> m_failures;
};
