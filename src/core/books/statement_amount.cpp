/*
 * Builds amount cells: number() uses the plain number format, money() the currency format.
 */
#include "core/books/statement_amount.h"

StatementAmount StatementAmount::number(Money value)
{
    return {true, value, value.format(), false};
}

StatementAmount StatementAmount::money(Money value)
{
    return {true, value, value.currency(), true};
}
