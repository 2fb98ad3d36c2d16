#pragma once

#include "core/bankimport/bank_statement.h"

#include <QList>
#include <QString>

// What a reader hands back: the statements of a file, or why it could not read them, in
// Dutch and naming the line or element that stopped it.
struct BankReadResult
{
    QList<BankStatement> statements;
    QString error;

    bool ok() const { return error.isEmpty(); }

    static BankReadResult failure(const QString& error)
    {
        BankReadResult result;
        result.error = error;
        return result;
    }
};
