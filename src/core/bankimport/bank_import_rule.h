#pragma once

#include <QString>

// A choice the treasurer asked the program to remember: a line that matches every filled-in
// condition goes to `account`. Rules are tried by ascending priority, then in the order they
// were made, so a treasurer can put a narrow rule before a broad one.
struct BankImportRule
{
    qint64 id = 0;
    QString counterpartyIban; // equal, blanks and case aside
    QString nameContains;     // part of the counterparty's name, case aside
    QString textContains;     // part of the remittance text, case aside
    int account = 0;
    int priority = 100;

    bool isEmpty() const
    {
        return counterpartyIban.isEmpty() && nameContains.isEmpty() && textContains.isEmpty();
    }
};
