/*
 * Builds an IBAN from an old ABN AMRO number: nine or ten ASCII digits, padded to ten behind
 * "ABNA", with check digits of 98 minus the mod-97 of that plus "NL00".
 */
#include "core/bankimport/old_abn_amro_account.h"

#include "core/collection/iban_check.h"

QString OldAbnAmroAccount::iban(const QString& number)
{
    const QString digits = IbanCheck::normalized(number);
    if (digits.size() < 9 || digits.size() > 10)
        return {};
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9')
            return {};
    const QString basic = QStringLiteral("ABNA") + digits.rightJustified(10, u'0');
    const int check = 98 - IbanCheck::mod97(QString(basic + QStringLiteral("NL00")));
    return QStringLiteral("NL%1%2").arg(check, 2, 10, QLatin1Char('0')).arg(basic);
}
