/*
 * Turns an EpcQrPayload into the bytes of an EPC QR code and reads such bytes back. build checks
 * the fields one after another and stops at the first fault with a Dutch reason. It then writes
 * the lines in their fixed order, drops trailing empty ones and checks the total size. parse
 * reverses this with lighter checks. The amount goes out through amountText and comes in through
 * parseAmount, both in the form "EUR12.34".
 */
#include "core/invoices/epc_qr_payload.h"

#include "core/collection/iban_check.h"
#include "core/invoices/creditor_reference.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The limit is nine euro digits and two cent digits, the same range parseAmount's pattern accepts.
constexpr qint64 MaxCents = 99999999999; // EUR999999999.99

QString amountText(Money amount)
{
    // Zero writes an empty amount line, which leaves the amount to the payer; 1234 cents gives
    // "EUR12.34" and 5 cents gives "EUR0.05".
    if (amount.cents() == 0)
        return {};
    return QStringLiteral("EUR%1.%2")
        .arg(amount.cents() / 100)
        .arg(amount.cents() % 100, 2, 10, QLatin1Char('0'));
}

Result tooLong(const QString& what, int max)
{
    return Result::failure(
        QStringLiteral("De QR-code kan niet worden gemaakt: %1 is langer dan %2 tekens.")
            .arg(what)
            .arg(max));
}

bool parseAmount(const QString& text, Money* amount)
{
    if (text.isEmpty()) {
        *amount = Money();
        return true;
    }
    static const QRegularExpression form(QStringLiteral("^EUR(\\d{1,9})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    // A single decimal is padded on the right, so "EUR12.5" gives 1250 cents and "EUR12" gives
    // 1200.
    const QString decimals = match.captured(2).leftJustified(2, u'0');
    *amount = Money::fromCents(match.captured(1).toLongLong() * 100 + decimals.toInt());
    return true;
}

} // namespace

Result EpcQrPayload::build(QByteArray* bytes) const
{
    const QString failed = QStringLiteral("De QR-code kan niet worden gemaakt: %1");
    if (name.trimmed().isEmpty())
        return Result::failure(failed.arg(QStringLiteral("de naam van de begunstigde ontbreekt.")));
    if (name.size() > MaxNameLength)
        return tooLong(QStringLiteral("de naam van de begunstigde"), MaxNameLength);
    if (!IbanCheck::isValid(iban))
        return Result::failure(failed.arg(QStringLiteral("het IBAN %1 is ongeldig.").arg(iban)));
    if (amount.cents() < 0 || amount.cents() > MaxCents)
        return Result::failure(failed.arg(QStringLiteral("het bedrag ligt buiten het bereik "
                                                         "van 0,01 tot 999.999.999,99 euro.")));
    // The EPC form carries either a structured reference or free text, never both.
    if (!reference.isEmpty() && !text.isEmpty())
        return Result::failure(failed.arg(
            QStringLiteral("een betalingskenmerk en een omschrijving gaan niet samen.")));
    if (!reference.isEmpty() && !CreditorReference::isValid(reference))
        return Result::failure(
            failed.arg(QStringLiteral("het betalingskenmerk %1 is ongeldig.").arg(reference)));
    // This length is measured on the reference as given, blanks included, while the payload holds
    // its compact form.
    if (reference.size() > MaxReferenceLength)
        return tooLong(QStringLiteral("het betalingskenmerk"), MaxReferenceLength);
    if (text.size() > MaxTextLength)
        return tooLong(QStringLiteral("de omschrijving"), MaxTextLength);
    if (information.size() > MaxInformationLength)
        return tooLong(QStringLiteral("de informatie voor de betaler"), MaxInformationLength);
    static const QRegularExpression purposeForm(QStringLiteral("^([A-Z]{4})?$"));
    if (!purposeForm.match(purpose).hasMatch())
        return Result::failure(failed.arg(QStringLiteral("de doelcode moet uit vier hoofdletters "
                                                         "bestaan.")));
    // A line break inside one of these fields would shift every later line and change which field
    // a reader takes it for.
    for (const QString& field : {bic, name, text, information})
        if (field.contains(u'\n') || field.contains(u'\r'))
            return Result::failure(failed.arg(QStringLiteral("een veld bevat een regeleinde.")));
    QStringList lines{QStringLiteral("BCD"),
                      QStringLiteral("002"),
                      QStringLiteral("1"),
                      QStringLiteral("SCT"),
                      bic.trimmed(),
                      name.trimmed(),
                      IbanCheck::normalized(iban),
                      amountText(amount),
                      purpose,
                      CreditorReference::compact(reference),
                      text,
                      information};
    // At least ten lines are kept, so only the text and information lines can be dropped; with
    // neither, the payload ends at the reference line.
    while (lines.size() > 10 && lines.last().isEmpty())
        lines.removeLast(); // trailing empty lines may be left out
    QByteArray out = lines.join(u'\n').toUtf8();
    // The limit counts UTF-8 bytes, so a name within 70 characters can still take more room when
    // it has accented letters.
    if (out.size() > MaxBytes)
        return Result::failure(failed.arg(
            QStringLiteral("de gegevens zijn samen langer dan %1 bytes.").arg(MaxBytes)));
    *bytes = out;
    return Result::success();
}

Result EpcQrPayload::parse(const QByteArray& bytes, EpcQrPayload* payload)
{
    const Result notOne = Result::failure(QStringLiteral("Dit is geen EPC-QR-code voor een "
                                                         "overboeking."));
    if (bytes.size() > MaxBytes)
        return notOne;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Seven to twelve lines are accepted because trailing empty lines may be left out; lines.value
    // below returns an empty string for a missing line.
    if (lines.size() < 7 || lines.size() > 12 || lines[0] != u"BCD" ||
        (lines[1] != u"001" && lines[1] != u"002") || lines[2] != u"1" || lines[3] != u"SCT")
        return notOne;
    // Only the header lines and the amount form are checked here. Name, IBAN and reference are
    // taken as they stand, so build may still refuse what parse accepts.
    EpcQrPayload read;
    read.bic = lines.value(4);
    read.name = lines.value(5);
    read.iban = lines.value(6);
    if (!parseAmount(lines.value(7), &read.amount))
        return notOne;
    read.purpose = lines.value(8);
    read.reference = lines.value(9);
    read.text = lines.value(10);
    read.information = lines.value(11);
    *payload = read;
    return Result::success();
}
