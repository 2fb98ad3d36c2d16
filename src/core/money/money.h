#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// An amount of euros in whole cents. Every computation with money is done in this type, so
// that 0.1 + 0.2 is 0.30 and the balance of a hundred thousand lines of 0.07 is 7,000.00
// exactly. The tables keep amounts as REAL euros: convert with fromEuros/toEuros only where a
// value is read from or written to a table, never in between.
//
// The one rounding rule: to whole cents, halves away from zero (0.125 -> 0.13, -0.125 ->
// -0.13), applied once when a double enters (fromEuros) and never again.
class Money
{
public:
    constexpr Money() = default;

    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // A stored or computed euro value, rounded to whole cents by the one rule. A value that
    // does not fit (or is not a number) becomes zero; use checkedFromEuros to tell.
    static Money fromEuros(double euros);
    static std::optional<Money> checkedFromEuros(double euros);
    // Reads an amount under the separators in force (AmountFormat), or explicitly Dutch
    // ("1.234,56") or not ("1,234.56"); at most two decimals; nothing else is an amount.
    static std::optional<Money> parse(const QString& text);
    static std::optional<Money> parse(const QString& text, bool dutchAmounts);

    constexpr qint64 cents() const { return m_cents; }
    // The value as the tables store it. Exact for every amount below 2^53 cents.
    double toEuros() const { return double(m_cents) / 100.0; }

    // ",0.00" under the separators in force: "1,234.50" or, Dutch, "1.234,50".
    QString format() const;
    // "€ 1.234,50", negative "-€ 1.234,50".
    QString currency() const;
    // "1234.50": a plain machine text (files for banks, CSV numbers), never grouped.
    QString plain() const;

    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }
    constexpr Money abs() const { return Money(m_cents < 0 ? -m_cents : m_cents); }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr Money operator*(qint64 times) const { return Money(m_cents * times); }
    Money& operator+=(Money other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    Money& operator-=(Money other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

    // Sums that could overflow (amounts read from outside files) are added through here: an
    // empty result means the total is beyond any real amount and the input must be refused.
    static std::optional<Money> checkedAdd(Money a, Money b);

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};
