/*
 * Converts bank amount texts into signed cents without floating point. parse reads the sign, the
 * whole part and the decimals. parsePoint and parseDutch choose the decimal sign and grouping sign
 * it uses, and format writes cents back with a point.
 */
#include "core/bankimport/bank_amount.h"

namespace {
// More digits before the decimal sign than any bank balance has; keeps the sums far from
// overflowing.
constexpr int kMaxWholeDigits = 15;
} // namespace

std::optional<qint64> BankAmount::parse(QStringView text, QChar decimal, QChar grouping)
{
    text = text.trimmed();
    bool negative = false;
    // One sign is allowed, with spaces on either side.
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1).trimmed();
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    qsizetype i = 0;
    for (; i < text.size() && text[i] != decimal; ++i) {
        // A grouping sign is skipped only after a digit, so a leading one makes the text invalid.
        if (text[i] == grouping && !grouping.isNull() && wholeDigits > 0)
            continue;
        // isDigit alone accepts digits of other scripts; the range test keeps only 0 to 9, and a
        // sixteenth whole digit fails.
        if (!text[i].isDigit() || text[i].unicode() > u'9' || ++wholeDigits > kMaxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    qint64 cents = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    // ++i steps over the decimal sign; without one, i is already past the end and the loop does
    // nothing.
    for (++i; i < text.size(); ++i) {
        const char16_t digit = text[i].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        // Two decimals are kept, the third decides rounding, and any later ones only have to be
        // digits. "1.234,565" gives 1234, 56 and a round-up, so 123457 cents.
        if (fractionDigits < 2)
            cents = cents * 10 + (digit - u'0');
        else if (fractionDigits == 2)
            roundUp = digit >= u'5';
        ++fractionDigits;
    }
    // Empty text, a lone sign or a lone decimal sign is not an amount.
    if (wholeDigits == 0 && fractionDigits == 0)
        return std::nullopt;
    // Fewer than two decimals are padded, so "12,5" becomes 1250 cents.
    for (int pad = fractionDigits; pad < 2; ++pad)
        cents *= 10;
    // Rounding is applied to the magnitude before the sign, which makes it half away from zero.
    const qint64 magnitude = whole * 100 + cents + (roundUp ? 1 : 0);
    return negative ? -magnitude : magnitude;
}

std::optional<qint64> BankAmount::parsePoint(QStringView text)
{
    return parse(text, u'.', QChar());
}

std::optional<qint64> BankAmount::parseDutch(QStringView text)
{
    // A comma decides the Dutch form with points as grouping; without one the point is the decimal
    // sign, so "12.50" gives 1250.
    if (text.contains(u','))
        return parse(text, u',', u'.');
    return parse(text, u'.', QChar());
}

QString BankAmount::format(qint64 cents)
{
    // The sign is written separately and the cents always with two digits, so -5 gives "-0.05".
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
