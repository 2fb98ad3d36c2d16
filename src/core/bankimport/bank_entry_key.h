#pragma once

#include "core/bankimport/bank_statement.h"

#include <QByteArray>
#include <QString>

// The identity under which an entry is remembered once imported, so that reading the same
// file again, or a later one that overlaps it, adds nothing, while two equal payments on one
// day are still two. The bank's own reference (camt AcctSvcrRef, Rabobank's Volgnr) is the
// identity where there is one; otherwise a SHA-256 of what makes the line what it is. Either
// way the key carries the occurrence number of that reference or content within the
// statement: the parts of one batch share the bank's reference, and two identical lines share
// their content.
class BankEntryKey
{
public:
    // Sets `importKey` of every entry of the statement.
    static void assign(BankStatement& statement);

    // What the hash is taken over when the bank gave no reference.
    static QByteArray content(const QString& ownIban, const BankEntry& entry);
};
