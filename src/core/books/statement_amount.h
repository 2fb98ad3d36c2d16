#pragma once

#include <QString>

#include "core/money/money.h"

// One amount cell of a statement line: the value as it is printed (already turned to the
// column's sign) and the text to print, in the number format or, for the grand totals, in
// the currency format under the separators in force. An absent cell prints nothing.
struct StatementAmount
{
    bool present = false;
    Money value;
    QString text;
    bool currency = false;

    // ",0.00" with a leading minus sign for negative values.
    static StatementAmount number(Money value);
    // The currency format with two decimals.
    static StatementAmount money(Money value);
};
