#pragma once

#include "core/bankimport/bank_read_result.h"
#include "core/bankimport/camt_node.h"

#include <QByteArray>

// Reads camt.053 statements (.001.02, .001.04, .001.08 and the versions between): every Stmt
// of the file, for whichever accounts it holds, with their booked entries. Deviations from
// the schema that leave the figures alone are passed over; a missing or unreadable amount,
// balance or date is not.
class CamtReader
{
public:
    static BankReadResult read(const QByteArray& xml);

private:
    static QString formatOf(const CamtNode& document);
    static bool readStatement(const CamtNode& stmt, const QString& format, BankStatement& statement,
                              QString& error);
    static bool readBalances(const CamtNode& stmt, BankStatement& statement, QString& error);
};
