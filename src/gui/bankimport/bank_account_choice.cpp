/*
 * Asks which bank account an IBAN belongs to and reads the account number back from the leading
 * word of the chosen row.
 */
#include "gui/bankimport/bank_account_choice.h"

#include "gui/app/dialogs.h"

#include <QtGlobal>

namespace BankAccountChoice {

int ask(Dialogs& dialogs, QWidget* parent, const QString& iban, const QStringList& choices,
        int suggested)
{
    // The list opens on row suggested - 101, clamped to the list: 103 opens on row 2, 150 on the
    // last row.
    const std::optional<int> chosen =
        dialogs.chooseItem(parent, QStringLiteral("Bankrekening kiezen"),
                           QStringLiteral("Op welke bankrekening wordt IBAN %1 geboekt?").arg(iban),
                           choices, qBound(0, suggested - 101, int(choices.size()) - 1));
    return chosen ? choices.at(*chosen).section(u' ', 0, 0).toInt() : 0;
}

} // namespace BankAccountChoice
