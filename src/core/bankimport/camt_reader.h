#pragma once

#include "core/bankimport/bank_read_result.h"
#include "core/bankimport/camt_node.h"
#include "core/result.h"

#include <QByteArray>
#include <QStringView>

class QXmlStreamReader;

// Reads camt.053 statements (.001.02, .001.04, .001.08 and the versions between): every Stmt
// of the file, for whichever accounts it holds, with their booked entries. Deviations from
// the schema that leave the figures alone are passed over; a missing or unreadable amount,
// balance or date is not.
class CamtReader
{
public:
    static BankReadResult read(const QByteArray& xml);

private:
    static QString formatOf(QStringView namespaceUri);
    static bool findStatements(QXmlStreamReader& xml);
    // Reads one Stmt element; each Ntry is read and turned into entries as it comes, so a
    // statement of many thousands of entries is never held as elements all at once.
    // The currency is the account's (Acct/Ccy), else that of the balances; a statement in
    // another currency than the euro is refused whole, before any of its entries is read.
    static Result readStatement(QXmlStreamReader& xml, const QString& format,
                                BankStatement& statement);
    // Returns whether the account names its currency.
    static bool readAccount(const CamtNode& account, BankStatement& statement);
    static Result readBalances(const CamtNode& stmt, BankStatement& statement);
    // The own account is never the other party of one of its entries.
    static void dropOwnAccount(BankStatement& statement);
};
