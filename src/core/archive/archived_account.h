#pragma once

#include <QString>

#include "core/money/money.h"

// One account of an archived year. `saldo` is its balance at the close as the chart kept it
// (debit positive); `debit` and `credit` add up the journal lines booked to and from it.
struct ArchivedAccount
{
    int number = 0;
    QString name;
    Money saldo;
    Money debit;
    Money credit;
};
