#pragma once

#include <QDate>
#include <QString>

#include "core/money/money.h"

// One closed year as the archive list shows it. The ledger line is that of the books as they
// stood at the close: `debit` adds up the posting accounts with a positive balance, `credit`
// the others (as a positive amount); the books were in balance when both are equal.
struct ArchivedYear
{
    int year = 0;
    QString fileName;
    QDate closingDate;
    qint64 journalLines = 0;
    Money debit;
    Money credit;

    Money ledgerTotal() const { return debit - credit; }
    bool inBalance() const { return debit == credit; }
};
