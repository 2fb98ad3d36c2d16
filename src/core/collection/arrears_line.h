#pragma once

#include <QList>
#include <QString>

// A member who has not paid every month of the current year up to the chosen one.
struct ArrearsLine
{
    qint64 rowId = -1;
    int memberNumber = 0;
    QString name; // "Jansen, Piet"
    QList<int> months;
    double monthlyAmount = 0;

    double due() const { return monthlyAmount * double(months.size()); }
};
