#pragma once

#include "core/collection/direct_debit_collection.h"
#include "core/result.h"

#include <QString>

// The direct-debit file as the bank receives it. The message is built, checked against the
// pain.008.001.02 schema and only then written, beside its place first and renamed into it,
// so the treasurer never uploads a file the bank would refuse or half a file.
class Pain008File
{
public:
    // Writes the collection to fileName (0600). On a refusal nothing is written and the
    // Dutch message says why. messageId, when given, receives the message id of the file.
    static Result write(const QString& fileName, const DirectDebitCollection& collection,
                        QString* messageId = nullptr);
    // Checks the bytes of a message and writes them; what write() does after building.
    static Result writeChecked(const QString& fileName, const QByteArray& document);

private:
    static Result writeDurably(const QString& fileName, const QByteArray& document);
};
