/*
 * Turns a ledger total into the status line's text, colour and balance flag.
 */
#include "core/app/ledger_status.h"

LedgerStatus LedgerStatus::fromTotal(Money ledgerTotal)
{
    LedgerStatus status;
    status.inBalance = ledgerTotal.isZero();
    if (status.inBalance) {
        status.text = QStringLiteral("Grootboek is in BALANS (OK)");
        status.colour = InBalanceColour;
        return status;
    }
    // Zero returned above, so non-negative here means positive; e.g. -12.50 gives NEGATIEF
    // followed by 12.50 in the currency format.
    status.text =
        QStringLiteral("Grootboek is NIET in BALANS verschil = ") +
        (!ledgerTotal.isNegative() ? QStringLiteral("POSITIEF ") : QStringLiteral("NEGATIEF ")) +
        ledgerTotal.abs().currency();
    status.colour = OutOfBalanceColour;
    return status;
}
