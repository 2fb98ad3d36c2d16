#pragma once

#include <QString>

class QWidget;

// Asks which bank account (101-109) an IBAN of a statement is. Tests answer in advance with
// setNextChoice(), as they do for message boxes.
class BankAccountChoice
{
public:
    // The chosen account, or 0 when the treasurer cancelled. `names` gives each account's
    // name for the list.
    static int ask(QWidget* parent, const QString& iban, const QStringList& choices);

    static void setNextChoice(int account); // 0: cancel
    static int pendingChoices();
};
