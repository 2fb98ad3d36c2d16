#pragma once

#include <QString>

// Where a collection stands in the life of its mandate. FRST is optional since the 2016
// rulebooks: a first collection may go as RCUR.
enum class DirectDebitSequence
{
    First,
    Recurring,
    OneOff,
    Final,
};

// The code the message uses: "FRST", "RCUR", "OOFF", "FNAL".
inline QString sequenceCode(DirectDebitSequence sequence)
{
    switch (sequence) {
    case DirectDebitSequence::First:
        return QStringLiteral("FRST");
    case DirectDebitSequence::Recurring:
        return QStringLiteral("RCUR");
    case DirectDebitSequence::OneOff:
        return QStringLiteral("OOFF");
    case DirectDebitSequence::Final:
        return QStringLiteral("FNAL");
    }
    return QStringLiteral("RCUR");
}
