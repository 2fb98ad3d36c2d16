#pragma once

#include <QHash>
#include <QString>

// What a letter or message about a collection run or arrears fills in beyond the member's
// own fields, by member number: the window that chose the members supplies it, and every
// value a window did not give merges as an empty text.
struct MergeExtras
{
    struct Member
    {
        QString amount;    // <incassobedrag>: "€ 25,00"
        QString date;      // <incassodatum>: "28-03-2026"
        QString mandateId; // <machtigingskenmerk>
        QString arrears;   // <achterstand>: "januari, februari: € 25,00"
    };

    QString creditorId; // <incassant>
    QHash<int, Member> members;

    bool isEmpty() const { return creditorId.isEmpty() && members.isEmpty(); }
};
