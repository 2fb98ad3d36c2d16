#include "core/amount_input.h"

#include <QRegularExpression>

#include "core/amount_format.h"

namespace {
// A first thousands group never starts with 0: "0,123" is someone's 0.123, not 123.
const QRegularExpression& pattern(bool dutchAmounts)
{
    // Capture 1 is the minus, 2 the whole part and 3 the decimals. Both patterns are built once
    // and then kept.
    static const QRegularExpression defaults(
        QStringLiteral("^(-?)(\\d*|[1-9]\\d{0,2}(?:,\\d{3})+)(?:\\.(\\d{0,2}))?$"));
    static const QRegularExpression dutch(
        QStringLiteral("^(-?)(\\d*|[1-9]\\d{0,2}(?:\\.\\d{3})+)(?:,(\\d{0,2}))?$"));
    return dutchAmounts ? dutch : defaults;
}
} // namespace

std::optional<double> AmountInput::read(const QString& text, bool dutchAmounts)
{
    const QRegularExpressionMatch match = pattern(dutchAmounts).match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    // Example under the default separators: "12,345.6" gives whole "12345" and decimals "6".
    whole.remove(dutchAmounts ? QLatin1Char('.') : QLatin1Char(','));
    const QString decimals = match.captured(3);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt; // a sign or a decimal sign alone
    // Leading zeros are dropped so that the digit limit counts only significant digits; "0000"
    // keeps a single zero.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // A 14-digit whole part is refused rather than read with lost cents.
    if (whole.size() > MaxWholeDigits)
        return std::nullopt;
    bool ok = false;
    // The added zeros cover empty parts. Decimals "5" with an empty whole part give "0.50", and
    // "1,234." gives "01234.0".
    const double value =
        (QLatin1String("0") + whole + QLatin1Char('.') + decimals + QLatin1Char('0')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (value == 0.0)
        return 0.0; // no "-0.00"
    return match.captured(1).isEmpty() ? value : -value;
}

std::optional<double> AmountInput::read(const QString& text)
{
    return read(text, AmountFormat::dutchAmounts());
}

QString AmountInput::hint(bool dutchAmounts)
{
    if (dutchAmounts)
        return QStringLiteral("Geen geldig bedrag: het decimaalteken is de komma, bijvoorbeeld "
                              "1.234,50 of 1234,50 (instelling \"Nederlandse invoer/weergave "
                              "bedragen\" staat aan).");
    return QStringLiteral("Geen geldig bedrag: het decimaalteken is de punt, bijvoorbeeld "
                          "1,234.50 of 1234.50 (instelling \"Nederlandse invoer/weergave "
                          "bedragen\" staat uit).");
}

QString AmountInput::hint()
{
    return hint(AmountFormat::dutchAmounts());
}
