#pragma once

#include <QString>

#include "core/invoices/invoice.h"

class Statement;

// How an invoice's head is read from table facturen, shared by the store and the bank
// matching, so both see the same status and open amount.
namespace InvoiceRow {
// The columns read() expects, in order, for a query on "facturen f" joined with the open
// receivables as "t" (see openJoin()).
QString columns();
// LEFT JOIN of the sums of table teontvangen by description. With `only` (a condition on
// "facturen f", its parameters bound before those of the query's own WHERE) just the
// receivables of the invoices it selects are summed: reading one invoice then costs one pass
// over the receivables instead of grouping them all.
QString openJoin(const QString& only = QString());
// The head (no lines) from the current row of a query over columns().
Invoice read(const Statement& st);
QString storedKind(InvoiceKind kind);
} // namespace InvoiceRow
