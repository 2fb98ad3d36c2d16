#include "core/books/clean_slate.h"

#include "core/books/pending_edits.h"
#include "core/data/data_module.h"
#include "core/store/transaction.h"

CleanSlate::CleanSlate(DataModule& data) : m_data(data) {}

Result CleanSlate::run()
{
    const QString error = PendingEdits::postAll({&m_data.rekeningtabel, &m_data.journaaltabel,
                                                 &m_data.betalentabel, &m_data.ontvangentabel});
    if (!error.isEmpty())
        return Result::failure(error);
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Result wiped = emptyTable(m_data.journaaltabel);
    if (wiped)
        wiped = zeroEveryBalance();
    if (wiped)
        wiped = emptyTable(m_data.betalentabel);
    if (wiped)
        wiped = emptyTable(m_data.ontvangentabel);
    if (!wiped)
        return wiped;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success(0);
}

Result CleanSlate::emptyTable(Table& table)
{
    return table.emptyTable() ? Result::success() : Result::failure(table.lastError());
}

Result CleanSlate::zeroEveryBalance()
{
    const Result zeroed = m_data.Database1.exec(QStringLiteral("UPDATE rekeningen SET saldo = 0"));
    if (!zeroed)
        return zeroed;
    const QString error = PendingEdits::rereadAll({&m_data.rekeningtabel});
    return error.isEmpty() ? Result::success() : Result::failure(error);
}
