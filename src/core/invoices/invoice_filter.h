#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/invoices/invoice.h"

// What the invoice list shows. Empty parts do not filter.
struct InvoiceFilter
{
    QList<InvoiceStatus> statuses;
    // A member number, or part of the debtor's name or of the invoice number (any case).
    QString debtor;
    // Invoice dates from and to, both included.
    QDate from;
    QDate to;
};
