/*
 * Loads and saves the invoice settings under instellingen keys that start with "Factuur.". load()
 * starts from the struct's defaults and the direct-debit creditor settings and lets stored values
 * override them. save() runs check() first and writes nothing when it fails; otherwise it stores
 * the trimmed text and the normalised IBAN.
 */
#include "core/invoices/invoice_settings.h"

#include "core/collection/creditor_settings.h"
#include "core/collection/iban_check.h"
#include "core/data/books_settings.h"
#include "core/data/chart_of_accounts.h"

namespace {

const QString kPrefix = QStringLiteral("Factuur.");

} // namespace

InvoiceSettings InvoiceSettings::load(const Database& db, const QString& associationName)
{
    // The creditor settings supply the defaults for the IBAN, the account holder, the bank account
    // and the contribution account.
    const CreditorSettings creditor = CreditorSettings::load(db, associationName);
    const QHash<QString, QString> values = BooksSettings::read(db, kPrefix);
    InvoiceSettings settings;
    settings.paymentTermDays =
        BooksSettings::numberOr(values, QStringLiteral("Termijn"), settings.paymentTermDays);
    // Each text key falls back to the value given here when it was never stored, and the name
    // falls back to the one passed in.
    settings.associationName = values.value(QStringLiteral("Vereniging"), associationName);
    settings.address = values.value(QStringLiteral("Adres"));
    settings.email = values.value(QStringLiteral("Email"));
    settings.iban = values.value(QStringLiteral("Iban"), creditor.iban);
    // The creditor's name is cut to 70 characters, so a default that was never edited passes the
    // length check.
    settings.beneficiaryName =
        values.value(QStringLiteral("Begunstigde"), creditor.name.left(MaxBeneficiaryLength));
    settings.bankAccount =
        BooksSettings::numberOr(values, QStringLiteral("Bankrekening"), creditor.bankAccount);
    settings.contributionAccount = BooksSettings::numberOr(
        values, QStringLiteral("Contributierekening"), creditor.incomeAccount);
    return settings;
}

Result InvoiceSettings::check() const
{
    // The term may be 0 to 365 days, both included.
    if (paymentTermDays < 0 || paymentTermDays > MaxPaymentTermDays)
        return Result::failure(QStringLiteral("De betalingstermijn ligt tussen 0 en %1 dagen.")
                                   .arg(MaxPaymentTermDays));
    if (associationName.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de vereniging in."));
    if (beneficiaryName.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de rekeninghouder in."));
    // The length is measured after trimming, the same way save() stores the name.
    if (beneficiaryName.trimmed().size() > MaxBeneficiaryLength)
        return Result::failure(
            QStringLiteral("De naam van de rekeninghouder heeft ten hoogste %1 tekens.")
                .arg(MaxBeneficiaryLength));
    if (const QString problem = IbanCheck::problem(iban); !problem.isEmpty())
        return Result::failure(QStringLiteral("IBAN voor betalingen: %1").arg(problem));
    // The bank account must be one of 101 to 109.
    if (bankAccount < 101 || bankAccount > 109)
        return Result::failure(QStringLiteral("Kies een bankrekening van 101 tot en met 109."));
    // Income accounts lie strictly between 700 and 800 and must also be posting accounts, the same
    // rule InvoiceStore applies to lines.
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
    // Values are stored trimmed and the IBAN normalised, so a later load() returns what check()
    // accepted.
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("Termijn"), QString::number(paymentTermDays)},
        {QStringLiteral("Vereniging"), associationName.trimmed()},
        {QStringLiteral("Adres"), address.trimmed()},
        {QStringLiteral("Email"), email.trimmed()},
        {QStringLiteral("Iban"), IbanCheck::normalized(iban)},
        {QStringLiteral("Begunstigde"), beneficiaryName.trimmed()},
        {QStringLiteral("Bankrekening"), QString::number(bankAccount)},
        {QStringLiteral("Contributierekening"), QString::number(contributionAccount)}};
    return BooksSettings::write(db, kPrefix, values, QStringLiteral("De factuurinstellingen"));
}
