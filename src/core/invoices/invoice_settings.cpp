#include "core/invoices/invoice_settings.h"

#include <QHash>

#include "core/collection/creditor_settings.h"
#include "core/collection/iban_check.h"
#include "core/data/chart_of_accounts.h"
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

const QString kPrefix = QStringLiteral("Factuur.");

QHash<QString, QString> storedValues(const Database& db)
{
    QHash<QString, QString> values;
    Statement st(db.handle(), QStringLiteral("SELECT sleutel, waarde FROM instellingen WHERE "
                                             "sleutel LIKE 'Factuur.%'"));
    while (st.step())
        values.insert(st.column(0).toString().mid(kPrefix.size()), st.column(1).toString());
    return values;
}

int numberOr(const QHash<QString, QString>& values, const QString& key, int fallback)
{
    bool ok = false;
    const int number = values.value(key).toInt(&ok);
    return ok ? number : fallback;
}

} // namespace

InvoiceSettings InvoiceSettings::load(const Database& db, const QString& associationName)
{
    const CreditorSettings creditor = CreditorSettings::load(db, associationName);
    const QHash<QString, QString> values = storedValues(db);
    InvoiceSettings settings;
    settings.paymentTermDays =
        numberOr(values, QStringLiteral("Termijn"), settings.paymentTermDays);
    settings.associationName = values.value(QStringLiteral("Vereniging"), associationName);
    settings.address = values.value(QStringLiteral("Adres"));
    settings.email = values.value(QStringLiteral("Email"));
    settings.iban = values.value(QStringLiteral("Iban"), creditor.iban);
    settings.beneficiaryName =
        values.value(QStringLiteral("Begunstigde"), creditor.name.left(MaxBeneficiaryLength));
    settings.bankAccount = numberOr(values, QStringLiteral("Bankrekening"), creditor.bankAccount);
    settings.contributionAccount =
        numberOr(values, QStringLiteral("Contributierekening"), creditor.incomeAccount);
    return settings;
}

Result InvoiceSettings::check() const
{
    if (paymentTermDays < 0 || paymentTermDays > MaxPaymentTermDays)
        return Result::failure(QStringLiteral("De betalingstermijn ligt tussen 0 en %1 dagen.")
                                   .arg(MaxPaymentTermDays));
    if (associationName.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de vereniging in."));
    if (beneficiaryName.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de rekeninghouder in."));
    if (beneficiaryName.trimmed().size() > MaxBeneficiaryLength)
        return Result::failure(
            QStringLiteral("De naam van de rekeninghouder heeft ten hoogste %1 tekens.")
                .arg(MaxBeneficiaryLength));
    if (const QString problem = IbanCheck::problem(iban); !problem.isEmpty())
        return Result::failure(QStringLiteral("IBAN voor betalingen: %1").arg(problem));
    if (bankAccount < 101 || bankAccount > 109)
        return Result::failure(QStringLiteral("Kies een bankrekening van 101 tot en met 109."));
    if (contributionAccount <= 700 || contributionAccount >= 800 ||
        !ChartOfAccounts::isPostingAccount(contributionAccount))
        return Result::failure(
            QStringLiteral("Rekening %1 is geen opbrengstrekening.").arg(contributionAccount));
    return Result::success();
}

Result InvoiceSettings::save(Database& db) const
{
    if (const Result checked = check(); !checked)
        return checked;
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("Termijn"), QString::number(paymentTermDays)},
        {QStringLiteral("Vereniging"), associationName.trimmed()},
        {QStringLiteral("Adres"), address.trimmed()},
        {QStringLiteral("Email"), email.trimmed()},
        {QStringLiteral("Iban"), IbanCheck::normalized(iban)},
        {QStringLiteral("Begunstigde"), beneficiaryName.trimmed()},
        {QStringLiteral("Bankrekening"), QString::number(bankAccount)},
        {QStringLiteral("Contributierekening"), QString::number(contributionAccount)}};
    Transaction transaction(db);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Statement st(db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                             "waarde) VALUES (?, ?)"));
    for (const auto& [key, value] : values) {
        st.reset();
        if (!st.bindAll({kPrefix + key, value}) || !st.run())
            return Result::failure(
                QStringLiteral("De factuurinstellingen kunnen niet worden opgeslagen: %1")
                    .arg(st.error()));
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}
