#pragma once

#include "core/collection/direct_debit_sequence.h"
#include "core/collection/mandate.h"

#include <QList>
#include <QString>

// One member as a collection run sees it: collected for the unpaid months chosen, or left
// out for the reason given.
struct CollectionItem
{
    qint64 rowId = -1;
    int memberNumber = 0;
    QString surname;   // Naam
    QString firstName; // Voornaam
    QString iban;      // as the bank wants it: capitals, no blanks
    Mandate mandate;   // mandate.stored is false when the member has none
    QList<int> months; // 1..12, the chosen months still unpaid
    qint64 amountCents = 0;
    DirectDebitSequence sequence = DirectDebitSequence::Recurring;
    QString reason; // empty when collected
    // Collecting again what the bank returned: the returned line (incassoregels rowid) and the
    // journal line of the return, whose open receivable this item collects. No new income.
    qint64 returnedLine = 0;
    int returnJournalNumber = 0;

    bool collectsReturn() const { return returnedLine > 0; }

    // "Piet Jansen": the name the bank puts on the member's statement.
    QString debtorName() const
    {
        return QStringList{firstName.trimmed(), surname.trimmed()}.join(QLatin1Char(' ')).trimmed();
    }
    // "Jansen, Piet": the name as the register sorts it.
    QString listName() const
    {
        return firstName.trimmed().isEmpty()
                   ? surname.trimmed()
                   : surname.trimmed() + QStringLiteral(", ") + firstName.trimmed();
    }
};
