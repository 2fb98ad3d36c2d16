/*
 * Builds the import key of each entry in a statement: the bank's reference when there is one, else
 * a SHA-256 over content(), followed by '#' and the count of that base so far, starting at 1, in
 * the statement's entry order.
 */
#include "core/bankimport/bank_entry_key.h"

#include "core/bankimport/bank_amount.h"

#include <QCryptographicHash>
#include <QHash>

QByteArray BankEntryKey::content(const QString& ownIban, const BankEntry& entry)
{
    // Value date, currency, counterparty name and ids other than the end-to-end id are left out,
    // so lines differing only there hash alike and are told apart by the occurrence number alone.
    const QStringList fields = {ownIban,
                                entry.bookingDate.toString(Qt::ISODate),
                                BankAmount::format(entry.amountCents),
                                entry.credit ? QStringLiteral("C") : QStringLiteral("D"),
                                entry.reversal ? QStringLiteral("R") : QString(),
                                entry.endToEndId,
                                entry.counterpartyIban,
                                entry.remittanceText.simplified()};
    // The unit separator cannot occur in the fields, so no two lines join to the same text.
    return fields.join(QChar(0x1F)).toUtf8();
}

void BankEntryKey::assign(BankStatement& statement)
{
    QHash<QString, int> seen;
    for (BankEntry& entry : statement.entries) {
        QString base;
        if (!entry.bankReference.isEmpty())
            base = QStringLiteral("ref:%1:%2").arg(statement.ownIban, entry.bankReference);
        else
            base = QStringLiteral("sha256:") +
                   QString::fromLatin1(QCryptographicHash::hash(content(statement.ownIban, entry),
                                                                QCryptographicHash::Sha256)
                                           .toHex());
        // Example: two identical lines without a reference get sha256:<hash>#1 and
        // sha256:<hash>#2, numbered in the order the entries stand in the statement.
        const int occurrence = ++seen[base];
        entry.importKey = QStringLiteral("%1#%2").arg(base).arg(occurrence);
    }
}
