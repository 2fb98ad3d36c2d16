#pragma once

#include <QString>
#include <QStringList>

class Dialogs;
class QWidget;

// Asks which bank account (101-109) an IBAN of a statement is.
namespace BankAccountChoice {
// The chosen account, or 0 when the treasurer cancelled. Each of `choices` starts with the
// account's number, followed by its name; `suggested` is the account the list opens on.
int ask(Dialogs& dialogs, QWidget* parent, const QString& iban, const QStringList& choices,
        int suggested = 101);
} // namespace BankAccountChoice
