#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/bank_proposal.h"

#include <QString>

// One row of the import: the bank's entry, the statement it came from, what the program
// proposes and whether it will be booked.
struct BankImportLine
{
    enum class State
    {
        New,
        AlreadyImported,
        NotProcessed,
    };

    BankEntry entry;
    int statement = 0; // index into the file's statements
    State state = State::New;
    BankProposal proposal;
    bool ticked = false;

    static QString stateText(State state)
    {
        switch (state) {
        case State::New:
            return QStringLiteral("nieuw");
        case State::AlreadyImported:
            return QStringLiteral("al ingelezen");
        case State::NotProcessed:
            return QStringLiteral("niet verwerkt");
        }
        return {};
    }
};
