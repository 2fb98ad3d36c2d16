#include "core/books/clean_slate.h"

#include "core/books/whole_table_changes.h"
#include "core/data/data_module.h"
#include "core/store/pending_edits.h"
#include "core/store/transaction.h"

CleanSlate::CleanSlate(DataModule& data) : m_data(data) {}

Result CleanSlate::run()
{
    if (const Result posted = PendingEdits::postAll({&m_data.rekeningtabel, &m_data.journaaltabel,
                                                     &m_data.betalentabel, &m_data.ontvangentabel});
        !posted)
        return posted;
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Result wiped = WholeTableChanges::empty(m_data.journaaltabel);
    if (wiped)
        wiped = WholeTableChanges::zeroEveryBalance(m_data);
    if (wiped)
        wiped = WholeTableChanges::empty(m_data.betalentabel);
    if (wiped)
        wiped = WholeTableChanges::empty(m_data.ontvangentabel);
    if (!wiped)
        return wiped;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success(0);
}
