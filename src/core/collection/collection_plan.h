#pragma once

#include "core/collection/collection_item.h"
#include "core/money/money.h"

#include <QDate>
#include <QList>

// What a collection run will do: the members to collect and those left out, for the chosen
// months of one year and one collection date.
struct CollectionPlan
{
    int year = 0;
    QList<int> months; // 1..12, ascending
    QDate collectionDate;
    QList<CollectionItem> collect;
    QList<CollectionItem> leftOut;

    qint64 totalCents() const
    {
        Money total;
        for (const CollectionItem& item : collect)
            total += Money::fromCents(item.amountCents);
        return total.cents();
    }
};
