#pragma once

#include "core/collection/direct_debit_creditor.h"
#include "core/collection/direct_debit_transaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Everything one direct-debit file holds: who collects, when, and from whom.
struct DirectDebitCollection
{
    DirectDebitCreditor creditor;
    QDate collectionDate;
    // Unique per creditor for a long time; the bank refuses a file whose id it has seen.
    // Empty: a new one is made (Pain008Writer::newMessageId), but a caller that keeps a
    // record of its runs sets it itself so it knows the id.
    QString messageId;
    // Empty: the moment the file is made.
    QDateTime createdAt;
    QList<DirectDebitTransaction> transactions;
};
