#pragma once

#include "core/collection/mandate_store.h"

#include <functional>

class DataModule;

// The member window's edits of a member's direct-debit mandate. Each save or removal is one
// transaction, written only when it changes what is stored, and marks the data changed for
// the backup offer: a mandate decides who is collected, so it is worth a backup.
class MandateEditing
{
public:
    explicit MandateEditing(DataModule& data);

    // The stored mandate of `memberNumber`, or the proposal for a new one (see
    // MandateStore::proposal).
    Result load(int memberNumber, const QString& contribution, Mandate& mandate) const;
    // Stores `wanted` (refused with the Dutch reason when it is not valid); nothing is
    // written when it equals what is stored.
    Result save(const Mandate& wanted);
    Result remove(int memberNumber);

private:
    // Runs `write` as one transaction and marks the change once it is kept.
    Result written(const std::function<Result()>& write);

    DataModule& m_data;
    MandateStore m_store;
};
