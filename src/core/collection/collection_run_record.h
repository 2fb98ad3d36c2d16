#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// A collection run as table incassoruns keeps it.
struct CollectionRunRecord
{
    int runId = 0;
    QString messageId;
    QDateTime created;
    QDate collectionDate;
    QList<int> months;
    QString status; // "actief" or "geannuleerd"
    double total = 0;
    int count = 0;

    bool isCancelled() const { return status == QLatin1String("geannuleerd"); }
};
