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

int& suggestion()
{
    static int account = 0;
    return account;
}
} // namespace

int BankAccountChoice::ask(QWidget* parent, const QString& iban, const QStringList& choices,
                           int suggested)
{
    suggestion() = suggested;
    if (!queued().isEmpty())
        return queued().takeFirst();
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, QStringLiteral("Bankrekening kiezen"),
        QStringLiteral("Op welke bankrekening wordt IBAN %1 geboekt?").arg(iban), choices,
        qBound(0, suggested - 101, int(choices.size()) - 1), false, &ok);
    return ok ? chosen.section(u' ', 0, 0).toInt() : 0;
}

void BankAccountChoice::setNextChoice(int account)
{
    queued().append(account);
}

int BankAccountChoice::lastSuggestion()
{
    return suggestion();
}

int BankAccountChoice::pendingChoices()
{
    return int(queued().size());
}
