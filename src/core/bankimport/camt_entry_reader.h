#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/camt_node.h"

#include <QList>
#include <QString>

// Turns one camt.053 Ntry into the entries the program books: one for a single booking, one
// per transaction for a batch whose transactions carry their own amounts and add up to the
// booked amount. Element names are those of .001.02 to .001.08 alike.
class CamtEntryReader
{
public:
    // Whether the bank booked the entry (Sts "BOOK", or Sts/Cd "BOOK"); pending and
    // informational entries are not part of the balance.
    static bool isBooked(const CamtNode& ntry);
    // The entries, or an empty list with `error` naming the element and line.
    static QList<BankEntry> read(const CamtNode& ntry, const QString& accountCurrency,
                                 QString& error);
    // A date from a Dt or DtTm child; the bank's own calendar day, whatever the time zone.
    static QDate dateOf(const CamtNode* holder);

private:
    static BankEntry readHeader(const CamtNode& ntry, const QString& accountCurrency,
                                QString& error);
    static void readDetails(const CamtNode& tx, BankEntry& entry);
    static void readParties(const CamtNode& tx, BankEntry& entry);
    static QString remittanceOf(const CamtNode& tx);
    static QList<const CamtNode*> transactionsOf(const CamtNode& ntry);
    static bool splitBatch(const QList<const CamtNode*>& transactions, const BankEntry& header,
                           QList<BankEntry>& entries);
};
