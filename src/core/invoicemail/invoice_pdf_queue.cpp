#include "core/invoicemail/invoice_pdf_queue.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {
// The writers' threads stay for the life of the program, so what the report engine keeps per
// thread (measured and shaped texts) serves every next run as well.
class WriterPool : public QThreadPool
{
public:
    WriterPool()
    {
        setMaxThreadCount(InvoicePdfQueue::threads());
        setExpiryTimeout(-1);
    }
};
Q_GLOBAL_STATIC(WriterPool, pool)
} // namespace

InvoicePdfQueue::InvoicePdfQueue(Writer writer) : m_writer(std::move(writer)) {}

InvoicePdfQueue::~InvoicePdfQueue()
{
    wait();
}

int InvoicePdfQueue::threads()
{
    return std::max(1, QThread::idealThreadCount());
}

void InvoicePdfQueue::add(const Invoice& invoice, const QString& fileName)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_pending;
    }
    pool()->start([this, invoice, fileName] { written(invoice, m_writer(invoice, fileName)); });
}

void InvoicePdfQueue::written(const Invoice& invoice, const Result& result)
{
    QMutexLocker lock(&m_mutex);
    if (!result)
        m_failures.append({invoice, result.error});
    --m_pending;
    m_done.wakeAll();
}

void InvoicePdfQueue::wait()
{
    QMutexLocker lock(&m_mutex);
    while (m_pending > 0)
        m_done.wait(&m_mutex);
}

int InvoicePdfQueue::pending() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending;
}

QList<InvoicePdfQueue::Failure> InvoicePdfQueue::failures() const
{
    QMutexLocker lock(&m_mutex);
    return m_failures;
}
