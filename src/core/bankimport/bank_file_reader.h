#pragma once

#include "core/bankimport/bank_read_result.h"

#include <QByteArray>
#include <QString>

// Reads a bank's statement file of any kind the program knows: camt.053 (also several in a
// zip, as banks deliver a period), Rabobank CSV, ING CSV, ABN AMRO TAB and MT940. Every
// entry comes back with its import key, and an entry in another currency than the euro marked
// "niet verwerkt"; a statement in another currency, or whose entries add up beyond any real
// amount, is refused with the whole file.
class BankFileReader
{
public:
    static BankReadResult readFile(const QString& path);
    static BankReadResult readBytes(const QByteArray& bytes);
    // The names under which banks save the files above, for a file dialog's filter: the
    // content decides the format, the names only narrow the list.
    static QString namePatterns();

private:
    static BankReadResult readOne(const QByteArray& bytes, bool insideZip);
    static BankReadResult readZip(const QByteArray& bytes);
    static Result refuseUnusable(const BankStatement& statement);
    static void finish(BankStatement& statement);
};
