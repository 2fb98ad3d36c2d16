#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/money/money.h"
#include "core/result.h"

class DataModule;
class Ledger;

// Runs the steps of one posting window's action (journal line, open item, group totals) as
// one transaction: either every step reaches the books or none does. Shared by the opening
// balance, inventory purchase and depreciation routines.
class PostingSequence
{
public:
    PostingSequence(DataModule& data, Ledger& ledger);

    // A step is one ledger routine; the first that fails ends the sequence with its message.
    using Step = std::function<Result(Ledger&)>;
    Result run(const QList<Step>& steps);

    // A typed amount as it is booked: in whole cents. One that would be booked as 0.00 (or
    // is no real amount at all) books nothing and gives none.
    static std::optional<Money> bookableAmount(double typed);
    static QString zeroAmountMessage();

private:
    int lastJournalNumber() const;

    DataModule& m_data;
    Ledger& m_ledger;
};
