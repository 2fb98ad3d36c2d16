/*
 * Edits one member's mandate through MandateStore for the member window. load starts from a
 * proposal that the stored mandate may replace. save compares the wanted mandate with the stored
 * one and returns early when nothing differs. Every real write goes through written, which wraps
 * it in one transaction and marks the data changed only after the commit.
 */
#include "core/members/mandate_editing.h"

#include "core/data/data_module.h"
#include "core/store/transaction.h"

MandateEditing::MandateEditing(DataModule& data) : m_data(data), m_store(data.Database1) {}

Result MandateEditing::load(int memberNumber, const QString& contribution, Mandate& mandate) const
{
    // The proposal is made first in every case; for a member without a number it is the result,
    // otherwise the store's load works on it.
    mandate = MandateStore::proposal(memberNumber, contribution, QDate::currentDate());
    if (memberNumber <= 0)
        return Result::success();
    return m_store.load(memberNumber, mandate);
}

Result MandateEditing::save(const Mandate& wanted)
{
    // The flag is cleared before loading, so after the load it is true only when the store set it.
    Mandate stored = wanted;
    stored.stored = false;
    if (const Result read = m_store.load(wanted.memberNumber, stored); !read)
        return read;
    // The first-use and last-collection dates are copied from the stored mandate and the stored
    // flag is forced on, so only the fields the window edits decide whether anything changed.
    Mandate compared = wanted;
    compared.stored = true;
    compared.firstUsed = stored.firstUsed;
    compared.lastCollected = stored.lastCollected;
    // A mandate that was not stored is never equal, so a new one is always written.
    if (stored.stored && compared == stored)
        return Result::success();
    return written([&] { return m_store.save(wanted); });
}

Result MandateEditing::remove(int memberNumber)
{
    return written([&] { return m_store.remove(memberNumber); });
}

Result MandateEditing::written(const std::function<Result()>& write)
{
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Result result = write();
    // A failed write returns before the commit, leaving the transaction uncommitted.
    if (!result)
        return result;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // Marked only after a successful commit, never for a skipped or failed write.
    m_data.changes.markChanged();
    return result;
}
