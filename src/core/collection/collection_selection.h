#pragma once

#include "core/collection/collection_plan.h"
#include "core/collection/creditor_settings.h"
#include "core/result.h"

#include <QDate>
#include <QHash>
#include <QList>

class Database;

// Who a collection run takes money from, and how much: every member with an active mandate,
// a valid IBAN and unpaid months among those chosen pays the mandate's monthly amount for
// each of them. The month flags of the current year say what is paid; a month an active run
// already collected counts as paid even when its flag was cleared by hand, so a member-month
// is never collected twice. Months the bank returned are collected again as the receivable the
// return left open (an item of its own, no new income). Everyone else is listed with the
// reason.
class CollectionSelection
{
public:
    // A mandate lapses when no collection was made on it for this long (from its signature
    // when it was never used).
    static constexpr int LapseMonths = 36;

    static const QString NoMandate;
    static const QString Inactive;
    static const QString InvalidIban;
    static const QString InvalidReference;
    static const QString Lapsed;
    static const QString NothingUnpaid;
    static const QString NoAmount;
    static const QString OneOffUsed;

    CollectionSelection(const Database& db, const CreditorSettings& creditor)
        : m_db(db), m_creditor(creditor)
    {
    }

    // The plan for `months` (1..12) of the year of `today`, collected on `collectionDate`.
    // Refused when no month is chosen or the date is sooner than today plus the lead time.
    Result select(const QList<int>& months, const QDate& collectionDate, const QDate& today,
                  CollectionPlan* plan) const;

    // Whether the member's account is at another bank than at the mandate's last collection.
    static bool changedBank(const Mandate& mandate, const QString& iban);
    // Whether a mandate last used (or signed) on `since` has lapsed by `collectionDate`.
    static bool hasLapsed(const Mandate& mandate, const QDate& collectionDate);
    // The months each member's active runs of `year` collected, by member number.
    static QHash<int, QList<int>> collectedMonths(const Database& db, int year);

    // A collection of `year` the bank returned whose receivable is still open: collecting
    // its months again collects that receivable.
    struct Returned
    {
        qint64 line = 0; // incassoregels rowid
        QList<int> months;
        int journalNumber = 0; // the return's journal line
        qint64 openCents = 0;
    };
    static QHash<int, QList<Returned>> returnedCollections(const Database& db, int year);

private:
    Result checkRequest(const QList<int>& months, const QDate& collectionDate,
                        const QDate& today) const;
    QString reasonFor(const CollectionItem& item, const QDate& collectionDate) const;
    DirectDebitSequence sequenceFor(const Mandate& mandate, const QString& iban) const;
    // Splits the member's unpaid chosen months into the returns collected again and the rest.
    QList<CollectionItem> itemsFor(const CollectionItem& member, const QList<int>& done,
                                   const QList<Returned>& returned) const;

    const Database& m_db;
    CreditorSettings m_creditor;
};
