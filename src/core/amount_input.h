#pragma once

#include <QString>

#include <optional>

// Reads what the treasurer types into an amount box, strictly under the separators in force,
// so that a text is never taken for another amount than the one meant: under the default
// separators "412,50" is no amount at all, rather than 41,250.00.
class AmountInput
{
public:
    // Whole cents stay exact in a double up to this many digits before the decimal sign.
    static constexpr int MaxWholeDigits = 13;

    // The amount of `text` under the default separators or, with `dutchAmounts`, the Dutch
    // ones: an optional minus, the whole part as plain digits or in groups of exactly three
    // after a first group of one to three digits, then optionally the decimal sign with at
    // most two decimals. Blanks around the text are ignored. Anything else, the empty text
    // included, is no amount.
    static std::optional<double> read(const QString& text, bool dutchAmounts);
    // The same under the separators in force.
    static std::optional<double> read(const QString& text);

    // The short hint beside a box whose text is no amount: the decimal sign in force and the
    // setting that switches it.
    static QString hint(bool dutchAmounts);
    static QString hint();
};
