#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Amounts as banks write them, turned into cents. camt.053 writes "1234.56789" (up to five
// decimals, a point); the Dutch CSV exports write "+1.234,56" or "-12,50". Extra decimals are
// rounded half away from zero, so a statement of many five-decimal amounts adds up the way
// the bank's own cent balances do.
class BankAmount
{
public:
    // "1234.5", "-0.00001", "+12": a point as decimal sign, no thousands separators.
    static std::optional<qint64> parsePoint(QStringView text);
    // "+1.234,56", "-12,50", "1234,56", also "12.50" when no comma is present.
    static std::optional<qint64> parseDutch(QStringView text);
    // The cents as "-1234.56", for texts and hashes.
    static QString format(qint64 cents);

private:
    static std::optional<qint64> parse(QStringView text, QChar decimal, QChar grouping);
};
