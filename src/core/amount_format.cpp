/*
 * Keeps the choice between default and Dutch separators in one process-wide flag and derives both
 * separator characters from it, so parse and the two separator getters always follow the same
 * switch; showing an amount is left to Money.
 */
#include "core/amount_format.h"

#include "core/money/money.h"

#include <cmath>

namespace {
// False until setDutchAmounts is called, so the default separators apply from the start.
bool g_dutch = false;
}

void AmountFormat::setDutchAmounts(bool dutch)
{
    g_dutch = dutch;
}

bool AmountFormat::dutchAmounts()
{
    return g_dutch;
}

QChar AmountFormat::thousandsSeparator()
{
    return g_dutch ? QChar('.') : QChar(',');
}

QChar AmountFormat::decimalSeparator()
{
    return g_dutch ? QChar(',') : QChar('.');
}

// Both go through Money, so an amount shows by the one rule it is computed by.
QString AmountFormat::format(double amount)
{
    return Money::fromEuros(amount).format();
}

QString AmountFormat::currency(double amount)
{
    return Money::fromEuros(amount).currency();
}

double AmountFormat::parse(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.remove(QChar(' '));
    t.remove(QStringLiteral("€"));
    if (t.isEmpty()) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    t.remove(thousandsSeparator());
    t.replace(decimalSeparator(), QChar('.'));
    bool good = false;
    const double value = t.toDouble(&good);
    // ok also needs a finite value.
    if (ok)
        *ok = good && std::isfinite(value);
    return good ? value : 0.0;
}
