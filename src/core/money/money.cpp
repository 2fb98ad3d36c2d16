#include "core/money/money.h"

#include "core/amount_format.h"
#include "core/amount_input.h"

#include <cmath>
#include <limits>

namespace {
// Beyond this a double no longer holds every cent exactly.
constexpr double LargestExactCents = 9007199254740992.0; // 2^53
} // namespace

std::optional<Money> Money::checkedFromEuros(double euros)
{
    if (!std::isfinite(euros))
        return std::nullopt;
    // Stored amounts are the nearest double to a two-decimal value (0.125 is stored as
    // 0.12499999...); the small nudge lets such a value round as it was typed.
    const double scaled = std::fabs(euros) * 100.0;
    if (scaled >= LargestExactCents)
        return std::nullopt;
    const double rounded = std::floor(scaled + 0.5 + 1e-9);
    const qint64 cents = qint64(rounded);
    return Money(euros < 0 ? -cents : cents);
}

Money Money::fromEuros(double euros)
{
    return checkedFromEuros(euros).value_or(Money());
}

std::optional<Money> Money::parse(const QString& text)
{
    return parse(text, AmountFormat::dutchAmounts());
}

std::optional<Money> Money::parse(const QString& text, bool dutchAmounts)
{
    const std::optional<double> value = AmountInput::read(text, dutchAmounts);
    if (!value)
        return std::nullopt;
    return checkedFromEuros(*value);
}

QString Money::plain() const
{
    const qint64 whole = m_cents < 0 ? -(m_cents / 100) : m_cents / 100;
    const qint64 fraction = m_cents < 0 ? -(m_cents % 100) : m_cents % 100;
    return (m_cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
           QLatin1Char('.') + QString::number(fraction).rightJustified(2, QLatin1Char('0'));
}

QString Money::format() const
{
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, AmountFormat::thousandsSeparator());
    const QString fraction = QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return (m_cents < 0 ? QStringLiteral("-") : QString()) + whole +
           AmountFormat::decimalSeparator() + fraction;
}

QString Money::currency() const
{
    const QString text = abs().format();
    return (m_cents < 0 ? QStringLiteral("-€ ") : QStringLiteral("€ ")) + text;
}

std::optional<Money> Money::checkedAdd(Money a, Money b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a.m_cents, b.m_cents, &sum))
        return std::nullopt;
    // Far below the overflow, a total past 2^53 cents can no longer be stored exactly.
    if (double(sum < 0 ? -sum : sum) >= LargestExactCents)
        return std::nullopt;
    return Money(sum);
}
