#include "gui/bankimport/bank_account_choice.h"

#include <QInputDialog>
#include <QList>
#include <QStringList>

namespace {
QList<int>& queued()
{
    static QList<int> answers;
    return answers;
}
} // namespace

int BankAccountChoice::ask(QWidget* parent, const QString& iban, const QStringList& choices)
{
    if (!queued().isEmpty())
        return queued().takeFirst();
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, QStringLiteral("Bankrekening kiezen"),
        QStringLiteral("Op welke bankrekening wordt IBAN %1 geboekt?").arg(iban), choices, 0, false,
        &ok);
    return ok ? chosen.section(u' ', 0, 0).toInt() : 0;
}

void BankAccountChoice::setNextChoice(int account)
{
    queued().append(account);
}

int BankAccountChoice::pendingChoices()
{
    return int(queued().size());
}
