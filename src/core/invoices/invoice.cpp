/*
 * Holds the small helpers of the invoice types: building a member debtor from register fields,
 * summing lines, deciding whether an invoice is overdue, and the texts shown in lists and on
 * journal lines. They work only on values already held in the structs and never touch the
 * database.
 */
#include "core/invoices/invoice.h"

#include "core/bankimport/bank_description.h"

InvoiceDebtor InvoiceDebtor::member(int number, const QString& firstName, const QString& surname,
                                    const QString& street, const QString& postcode,
                                    const QString& place, const QString& email)
{
    InvoiceDebtor debtor;
    debtor.memberNumber = number;
    // Trimming the joined name drops the blank when one part is empty, so a surname "Jansen" alone
    // gives "Jansen".
    debtor.name = (firstName.trimmed() + u' ' + surname.trimmed()).trimmed();
    const QString town = (postcode.trimmed() + QStringLiteral("  ") + place.trimmed()).trimmed();
    // The outer trim drops the line break when the street is empty, and it leaves an empty address
    // when both parts are empty.
    debtor.address = QStringList{street.trimmed(), town}.join(u'\n').trimmed();
    debtor.email = email.trimmed();
    return debtor;
}

Money Invoice::total() const
{
    // Negative discount lines lower the sum, and an invoice without lines totals zero.
    Money sum;
    for (const InvoiceLine& line : lines)
        sum += line.amount;
    return sum;
}

bool Invoice::isOverdue(const QDate& day) const
{
    // The due date itself does not count as overdue. An invoice paid in full or overpaid, with
    // open at zero or below, never counts.
    return (status == InvoiceStatus::Open || status == InvoiceStatus::PartlyPaid) &&
           dueDate.isValid() && dueDate < day && open.cents() > 0;
}

QString Invoice::bookingDescription() const
{
    const QString what =
        kind == InvoiceKind::CreditNote ? QStringLiteral("Creditnota") : QStringLiteral("Factuur");
    return BankDescription::fitted(QStringLiteral("%1 %2 %3").arg(what, number, debtor.name))
        .trimmed();
}

QList<int> Invoice::journalNumbers() const
{
    QList<int> numbers;
    for (const InvoiceLine& line : lines)
        if (line.journalNumber > 0)
            numbers << line.journalNumber;
    return numbers;
}

QString Invoice::statusText(InvoiceStatus status)
{
    switch (status) {
    case InvoiceStatus::Draft:
        return QStringLiteral("concept");
    case InvoiceStatus::Open:
        return QStringLiteral("open");
    case InvoiceStatus::PartlyPaid:
        return QStringLiteral("deels betaald");
    case InvoiceStatus::Paid:
        return QStringLiteral("betaald");
    case InvoiceStatus::Credited:
        return QStringLiteral("gecrediteerd");
    }
    // This is reached only for a value outside the enum.
    return {};
}

QString Invoice::kindText(InvoiceKind kind)
{
    return kind == InvoiceKind::CreditNote ? QStringLiteral("creditnota")
                                           : QStringLiteral("factuur");
}

QString Invoice::mailedText() const
{
    if (!mailedAt.isValid())
        return {};
    return QStringLiteral("%1 aan %2")
        .arg(mailedAt.toString(QStringLiteral("dd-MM-yyyy")), mailedTo);
}

QString Invoice::remindedText() const
{
    if (!remindedAt.isValid())
        return {};
    return QStringLiteral("%1 (%2e) aan %3")
        .arg(remindedAt.toString(QStringLiteral("dd-MM-yyyy")))
        .arg(reminders)
        .arg(remindedTo);
}
