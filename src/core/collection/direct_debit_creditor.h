#pragma once

#include <QString>

// The association as the collecting party.
struct DirectDebitCreditor
{
    QString name;
    QString iban;
    // Optional; without it the file says NOTPROVIDED.
    QString bic;
    // The Incassant ID: NLkkZZZ + KvK number + 0000.
    QString creditorId;
};
