#pragma once

#include <QList>

class AccountBook;
class QComboBox;

// The accounts a box offers, as the chart names them in this administration: "701  Contributies".
namespace AccountChoice {
// Fills the box with `accounts`, each with its number as data; the account chosen before stays
// chosen when it is among them.
void fill(QComboBox* box, const AccountBook& chart, const QList<int>& accounts);
// The posting accounts of income (701-799) and the bank accounts (101-109).
QList<int> incomeAccounts();
QList<int> bankAccounts();
// Chooses `account` when the box holds it, else the first.
void choose(QComboBox* box, int account);
} // namespace AccountChoice
