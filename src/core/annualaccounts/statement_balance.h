#pragma once

#include <QDate>

// The closing balance of a bank statement as the bank printed it.
struct StatementBalance
{
    double closingBalance = 0.0;
    QDate date;
};
