/*
 * Builds an AccountBook from the rekeningen table. read() posts the shared table's pending edit
 * and checks the connection. readFrom() then loads every row into a hash keyed by account number.
 * Any failure yields an empty book carrying the message.
 */
#include "core/books/account_book.h"

#include <algorithm>
#include <cmath>

#include "core/data/data_module.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"

AccountBook AccountBook::read(DataModule& data)
{
    if (const Result pending = PendingEdits::postAll({&data.rekeningtabel}); !pending)
        return failed(pending.error);
    if (!data.Database1.isConnected())
        return failed(QStringLiteral("Geen verbinding met de database."));
    return readFrom(data.Database1.handle());
}

AccountBook AccountBook::readFrom(sqlite3* handle)
{
    AccountBook book;
    Statement st(handle, QStringLiteral("SELECT Nummer, Naam, saldo, Altijdtonen FROM rekeningen"));
    while (st.step()) {
        AccountEntry entry;
        // Nummer is read as a double and rounded to the nearest int.
        entry.Nummer = int(std::lround(st.columnDouble(0)));
        entry.Naam = st.column(1).toString();
        entry.saldo = st.columnDouble(2);
        entry.Altijdtonen = st.columnInt64(3) != 0;
        // A repeated number replaces the earlier row.
        book.set(entry);
    }
    // Checked after the loop, so an error partway fails the whole book instead of leaving part of
    // it.
    if (!st.ok())
        return failed(
            QStringLiteral("De rekeningen kunnen niet worden gelezen: %1").arg(st.error()));
    return book;
}

AccountBook AccountBook::failed(const QString& error)
{
    AccountBook book;
    book.m_readResult = Result::failure(error);
    return book;
}

void AccountBook::set(const AccountEntry& entry)
{
    m_entries.insert(entry.Nummer, entry);
}

AccountEntry AccountBook::entry(int number) const
{
    const auto it = m_entries.constFind(number);
    if (it != m_entries.constEnd())
        return *it;
    AccountEntry missing;
    missing.Nummer = number;
    return missing;
}

QList<int> AccountBook::numbers() const
{
    QList<int> all = m_entries.keys();
    // QHash order is arbitrary; sorting gives callers ascending numbers.
    std::sort(all.begin(), all.end());
    return all;
}
