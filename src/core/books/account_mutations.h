#pragma once

#include "core/result.h"

class DataModule;

// The mutation list of one account in the scratch table "hulp": every journal line that
// moved the account, in journal order, with the amount as the account sees it (a debit
// positive, like its balance). A line booked from the account to itself gives two records,
// the credit first. Only the scratch table changes; its filter stays in force.
class AccountMutations
{
public:
    explicit AccountMutations(DataModule& data) : m_data(data) {}

    // Empties the scratch table and fills it in one transaction and one pass over the journal.
    Result build(int account);

private:
    DataModule& m_data;
};
