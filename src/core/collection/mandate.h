#pragma once

#include <QDate>
#include <QString>

// A member's direct-debit mandate (table machtigingen, one per member number).
struct Mandate
{
    int memberNumber = 0;
    QString id;     // the mandate reference the bank sees (MndtId), at most 35 characters
    QDate signedOn; // DtOfSgntr
    double monthlyAmount = 0;
    QString sequence = QStringLiteral("RCUR"); // RCUR (recurring) or OOFF (once)
    bool active = true;
    QDate firstUsed;     // set by the first collection run that used it
    QDate lastCollected; // set by every run; a mandate unused for 36 months lapses
    // What the last collection sent (reference and IBAN): a change since travels as an
    // amendment in the next file.
    QString lastReference;
    QString lastIban;
    bool stored = false; // read from the table, not proposed

    bool operator==(const Mandate&) const = default;
};
