#pragma once

#include "core/collection/mandate.h"
#include "core/result.h"

#include <QList>

class Database;

// Reads and writes the mandates of table machtigingen by member number.
class MandateStore
{
public:
    static constexpr int MaxIdLength = 35;

    explicit MandateStore(Database& db) : m_db(db) {}

    // What a new mandate starts as: id "LID" + number, signed today, RCUR, active, and the
    // member's contribution as monthly amount when that text reads as an amount.
    static Mandate proposal(int memberNumber, const QString& contribution, const QDate& today);
    // The contribution text as an amount ("12,50", "€ 12.50"); 0 when it is none.
    static double amountOf(const QString& contribution);

    // `mandate.stored` tells whether the member has one; otherwise it is left as it was.
    Result load(int memberNumber, Mandate& mandate) const;
    // Checks and writes the mandate; the dates of use are kept as the runs left them.
    Result save(const Mandate& mandate);
    Result remove(int memberNumber);

    // Whether the mandate may be stored; refused with the Dutch reason.
    Result check(const Mandate& mandate) const;
    // Whether `id` is a mandate reference the bank receives exactly as it is: the SEPA
    // character set, at most 35, no spaces, no "/" at either end and no "//".
    static Result checkReference(const QString& id);

    // A stored reference from before that check, with the form it would be sent in.
    struct Reference
    {
        int memberNumber = 0;
        QString stored;
        QString proposed;
    };
    QList<Reference> referencesToChange() const;
    // The same list the first time it is asked for, and empty after that until the list
    // changes: the treasurer is told once. As Dutch lines "lid 3: "LID 3" wordt LID3".
    QString referencesNotice();

private:
    Database& m_db;
};
