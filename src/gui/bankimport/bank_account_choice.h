#pragma once

#include <QString>

class QWidget;

// Asks which bank account (101-109) an IBAN of a statement is. Tests answer in advance with
// setNextChoice(), as they do for message boxes.
class BankAccountChoice
{
public:
    // The chosen account, or 0 when the treasurer cancelled. `choices` gives accounts 101-109
    // with their names; `suggested` is the account the list opens on.
    static int ask(QWidget* parent, const QString& iban, const QStringList& choices,
                   int suggested = 101);

    static void setNextChoice(int account); // 0: cancel
    static int pendingChoices();
    // The account the last question proposed, answered in advance or not.
    static int lastSuggestion();
};
