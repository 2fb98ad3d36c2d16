#pragma once

#include <QString>

// ABN AMRO's files in the TAB format may still name the account by its old bank account
// number of nine or ten digits. The bank's IBAN for it is that number, padded with zeros to
// ten digits, behind "NLkkABNA": the one number is the other.
class OldAbnAmroAccount
{
public:
    // The IBAN of an old ABN AMRO account number; empty when `number` is not nine or ten
    // digits.
    static QString iban(const QString& number);
};
