#pragma once

#include <QDate>
#include <QString>

// One journal line found by the search over every year: the year it belongs to and the line
// as the journal overview shows it.
struct AllYearsLine
{
    int year = 0;
    int number = 0;
    QDate date;
    QString description;
    int fromAccount = 0;
    QString fromName;
    int toAccount = 0;
    QString toName;
    double amount = 0.0;
};
