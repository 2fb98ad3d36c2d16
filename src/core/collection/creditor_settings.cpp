/*
 * Loads, checks and saves the creditor's direct-debit settings as key/value pairs under the
 * Incasso. prefix, through BooksSettings. load() fills in defaults, and check() returns the first
 * failing field check. save() writes only settings that check() accepts, with the IBAN and
 * Incassant ID normalized.
 */
#include "core/collection/creditor_settings.h"

#include "core/collection/creditor_id_check.h"
#include "core/collection/iban_check.h"
#include "core/data/books_settings.h"
#include "core/data/chart_of_accounts.h"
#include "core/store/database.h"

namespace {

const QString kPrefix = QStringLiteral("Incasso.");

// The checks of the IBAN and the Incassant ID give an empty text or the reason.
Result refusedWhen(const QString& reason)
{
    return reason.isEmpty() ? Result::success() : Result::failure(reason);
}

// Only posting accounts from 701 to 799 count as income accounts.
bool isIncomeAccount(int account)
{
    return account > 700 && account < 800 && ChartOfAccounts::isPostingAccount(account);
}

} // namespace

CreditorSettings CreditorSettings::load(const Database& db, const QString& associationName)
{
    const QHash<QString, QString> values = BooksSettings::read(db, kPrefix);
    CreditorSettings settings;
    // The association's name is cut to MaxNameLength, so a default name passes the length test in
    // check().
    settings.name = values.value(QStringLiteral("Naam"), associationName.left(MaxNameLength));
    settings.iban = values.value(QStringLiteral("Iban"));
    // The field's own default is passed as the fallback, so it stays 101, 701 or 5 when nothing
    // usable is stored.
    settings.bankAccount =
        BooksSettings::numberOr(values, QStringLiteral("Bankrekening"), settings.bankAccount);
    settings.creditorId = values.value(QStringLiteral("IncassantId"));
    settings.incomeAccount = BooksSettings::numberOr(values, QStringLiteral("Opbrengstrekening"),
                                                     settings.incomeAccount);
    settings.leadDays = BooksSettings::numberOr(values, QStringLiteral("Dagen"), settings.leadDays);
    // save() stores this as 1 or 0, and any nonzero number reads as true.
    settings.firstUsesFrst = BooksSettings::numberOr(values, QStringLiteral("EersteFrst"), 0) != 0;
    return settings;
}

// A blank IBAN passes because it is not set up yet; otherwise IbanCheck supplies the reason.
Result CreditorSettings::checkIban() const
{
    if (iban.trimmed().isEmpty())
        return Result::success();
    return refusedWhen(IbanCheck::problem(iban));
}

Result CreditorSettings::checkCreditorId() const
{
    if (creditorId.trimmed().isEmpty())
        return Result::success();
    return refusedWhen(CreditorIdCheck::problem(creditorId));
}

// The checks run in this fixed order and the first failure is returned. Reasons from IbanCheck or
// CreditorIdCheck are prefixed with the field they concern. The name length is measured after
// trimming, as save() stores it.
Result CreditorSettings::check() const
{
    if (name.trimmed().isEmpty())
        return Result::failure(QStringLiteral("Vul de naam van de incassant in."));
    if (name.trimmed().size() > MaxNameLength)
        return Result::failure(
            QStringLiteral("De naam van de incassant heeft ten hoogste %1 tekens.")
                .arg(MaxNameLength));
    if (const Result ibanChecked = checkIban(); !ibanChecked)
        return Result::failure(QStringLiteral("IBAN van de vereniging: %1").arg(ibanChecked.error));
    if (bankAccount < 101 || bankAccount > 109)
        return Result::failure(QStringLiteral("Kies een bankrekening van 101 tot en met 109."));
    if (const Result idChecked = checkCreditorId(); !idChecked)
        return Result::failure(QStringLiteral("Incassant ID: %1").arg(idChecked.error));
    if (!isIncomeAccount(incomeAccount))
        return Result::failure(
            QStringLiteral("Rekening %1 is geen opbrengstrekening.").arg(incomeAccount));
    if (leadDays < 1 || leadDays > MaxLeadDays)
        return Result::failure(
            QStringLiteral("Het aantal dagen vooraf ligt tussen 1 en %1.").arg(MaxLeadDays));
    return Result::success();
}

Result CreditorSettings::save(Database& db) const
{
    if (const Result checked = check(); !checked)
        return checked;
    // The texts are written without blanks and in capitals, the form a bank file needs.
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("Naam"), name.trimmed()},
        {QStringLiteral("Iban"), IbanCheck::normalized(iban)},
        {QStringLiteral("Bankrekening"), QString::number(bankAccount)},
        {QStringLiteral("IncassantId"), IbanCheck::normalized(creditorId)},
        {QStringLiteral("Opbrengstrekening"), QString::number(incomeAccount)},
        {QStringLiteral("Dagen"), QString::number(leadDays)},
        {QStringLiteral("EersteFrst"), firstUsesFrst ? QStringLiteral("1") : QStringLiteral("0")}};
    return BooksSettings::write(db, kPrefix, values, QStringLiteral("De incasso-instellingen"));
}
