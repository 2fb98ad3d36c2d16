#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/bank_import_rule.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DataModule;

// What the proposals are made from, read once per file: members by IBAN, the open items,
// our own collection runs, the treasurer's rules and the accounts used before.
struct BankMatchData
{
    struct Member
    {
        int number = 0;
        QString name; // "Voornaam Naam"
        QString surname;
    };
    struct OpenItem
    {
        qint64 rowId = -1;
        QDate date;
        QString description;
        double amount = 0.0;
    };
    // One member's collection in one of our runs.
    struct Collected
    {
        int runId = 0;
        int memberNumber = 0;
        QString endToEndId;
        double amount = 0.0;
        QString months;
        QString description; // of the journal line that made the receivable
    };
    // A booked invoice (no credit note, not credited) and its receivable on 211.
    struct Invoice
    {
        QString number;
        QString reference;
        QString description;       // of its journal lines and its receivable
        qint64 receivableRow = -1; // -1 once settled
        double open = 0.0;
    };
    struct Run
    {
        int runId = 0;
        QStringList batchIds; // the payment-information ids the run's file used
        QList<Collected> collected;
    };

    QHash<QString, Member> membersByIban;
    QList<OpenItem> receivables;
    QList<OpenItem> payables;
    QList<Run> runs;
    QList<Invoice> invoices;
    QHash<QString, int> invoiceByReference; // index into invoices
    QHash<QString, int> invoiceByNumber;
    QList<BankImportRule> rules;
    QMap<QString, int> lastAccount; // by counterparty IBAN
    int contributionAccount = 701;

    static BankMatchData load(DataModule& data, const QString& associationName);

    const Run* runWithBatch(const QString& batchId) const;
    // The invoices a line names, first by its structured reference, else by an RF reference
    // or an invoice number ("2026-0001") in its description; `byReference` tells which.
    QList<const Invoice*> invoicesNamedBy(const BankEntry& entry, bool* byReference) const;
    // The open receivable a collection left, while it is still open.
    const OpenItem* receivableOf(const Collected& collected) const;
};
