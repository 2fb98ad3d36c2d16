#pragma once

#include "core/money/money.h"

#include <QDate>
#include <QStringView>
#include <optional>

// The plain values of MT940 fields: amounts with a decimal comma and dates as yymmdd.
class Mt940Values
{
public:
    // "1234,56", "12,5", "9," and leading zeros as banks pad them: digits, one comma, at most
    // two decimals. A point, a sign or no comma at all is no MT940 amount.
    static std::optional<Money> amount(QStringView text);
    // How many characters at the start of `text` make up an amount: digits and commas.
    static qsizetype amountLength(QStringView text);
    // yymmdd; years 80..99 are the previous century, as in the banks' old archives.
    static QDate date(QStringView yymmdd);
    // The mmdd entry date of a statement line, put in the year that brings it nearest to the
    // value date: an entry date of 0102 beside a value date of 31 December is in the next year.
    static QDate entryDate(QStringView mmdd, QDate valueDate);
    static bool allDigits(QStringView text);
    // "NONREF" and "NOTPROVIDED", which banks write where a reference is required but none
    // was given.
    static bool isPlaceholder(QStringView reference);
};
