#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/money/money.h"
#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One statement of one account: what the bank says the account held before and after, and
// the bookings in between. CSV exports carry no balance elements; where the balance can be
// worked out from the lines it is, otherwise `balancesKnown` stays false and the statement
// cannot be checked.
struct BankStatement
{
    QString format;
    QString statementId;
    QString ownIban;
    QString currency = QStringLiteral("EUR");

    bool balancesKnown = false;
    qint64 openingCents = 0;
    QDate openingDate;
    qint64 closingCents = 0;
    QDate closingDate;

    QList<BankEntry> entries;

    // The sum of the entries in the statement's own currency; empty when it is beyond any
    // real amount (the reader refuses such a file).
    std::optional<Money> entriesTotal() const;
    qint64 entriesTotalCents() const { return entriesTotal().value_or(Money()).cents(); }
    // Refused in Dutch, for the whole file, when the statement is not in euros.
    Result euroOnly() const;
    // Opening plus entries equals closing; true when the balances are unknown, as there is
    // then nothing to contradict.
    bool adds() const;
    // How far the entries fall short of the closing balance (zero when it adds up).
    qint64 differenceCents() const;
};
