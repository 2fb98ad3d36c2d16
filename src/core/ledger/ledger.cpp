/*
 * Carries out the bookkeeping routines with SQLite statements prepared once per connection and
 * kept in a Statements set, read and written by account number and row id. Every writing routine
 * goes through write(): it posts the edits windows left pending, opens a nested transaction, makes
 * sure the statements exist for the current handle, runs its body and commits only when the body
 * succeeded. After writing, a routine tells the affected Table objects what changed so their views
 * refresh. Statements are dropped when the connection is about to close and prepared again on the
 * next call. BuildSearchFilter sits alongside as a free helper for window filters.
 */
#include "core/ledger/ledger.h"

#include <QHash>
#include <cmath>
#include <sqlite3.h>

#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/ledger/search_filter_text.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

// Field names handed to valuesChangedExternally: balances change in saldo, a partly settled open
// item changes in Bedrag.
const QString SaldoField = QStringLiteral("saldo");
const QString BedragField = QStringLiteral("Bedrag");

// Wraps a table name in double quotes and doubles any quote inside it, so a name with spaces or a
// keyword still parses in SQL text: a"b becomes "a""b".
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

// The value as the table store would have written it (dates as ISO text, texts cut to the
// field's width), so lines booked here read back exactly like lines posted through a cursor.
QVariant stored(const Table& table, const QString& field, const QVariant& value)
{
    // A field the schema does not know passes through unchanged.
    const FieldDef* f = table.schema().field(field);
    return f ? Table::storedValue(*f, value) : value;
}

QString missingAccount(int account)
{
    return QStringLiteral("Rekening %1 bestaat niet.").arg(account);
}

} // namespace

// Prepared once per connection: a posting runs them many times.
struct Ledger::Statements
{
    // The connection these statements were prepared on; prepareStatements compares it with the
    // current handle to tell whether the set is still usable.
    sqlite3* handle = nullptr;
    Statement account;
    Statement setBalance;
    Statement allBalances;
    Statement lineCount;
    Statement insertLine;
    // The same four statements exist once for the payables table and once for the receivables
    // table.
    struct OpenItems
    {
        Statement insert;
        Statement amount;
        Statement remove;
        Statement setAmount;
    };
    OpenItems payables;
    OpenItems receivables;

    // The && chain stops at the first statement that fails to prepare, so firstError finds that
    // statement's message.
    Result prepare(DataModule& data)
    {
        handle = data.Database1.handle();
        const QString accounts = quoted(data.rekeningtabel.tableName());
        const QString journal = quoted(data.journaaltabel.tableName());
        // ORDER BY rowid LIMIT 1 makes a duplicated account number resolve to its earliest record,
        // the same record ComputeLedgerTotals counts.
        bool ok =
            account.prepare(handle,
                            QStringLiteral("SELECT rowid, saldo FROM %1 WHERE Nummer = ? ORDER BY "
                                           "rowid LIMIT 1")
                                .arg(accounts)) &&
            setBalance.prepare(
                handle, QStringLiteral("UPDATE %1 SET saldo = ? WHERE rowid = ?").arg(accounts)) &&
            allBalances.prepare(
                handle, QStringLiteral("SELECT Nummer, saldo FROM %1 ORDER BY Nummer, rowid")
                            .arg(accounts)) &&
            lineCount.prepare(handle, QStringLiteral("SELECT COUNT(*) FROM %1").arg(journal)) &&
            insertLine.prepare(handle,
                               QStringLiteral("INSERT INTO %1 (JrNr, Datum, Omschrijving, "
                                              "Vanrekening, Naarrekening, Bedrag) VALUES (?, ?, ?, "
                                              "?, ?, ?)")
                                   .arg(journal)) &&
            prepareOpenItems(payables, quoted(data.betalentabel.tableName())) &&
            prepareOpenItems(receivables, quoted(data.ontvangentabel.tableName()));
        return ok ? Result::success() : Result::failure(firstError());
    }

    // Insert leaves the rowid to SQLite; callers read it back with sqlite3_last_insert_rowid.
    bool prepareOpenItems(OpenItems& items, const QString& table)
    {
        return items.insert.prepare(
                   handle, QStringLiteral("INSERT INTO %1 (Datum, Omschrijving, Bedrag, Sel) "
                                          "VALUES (?, ?, ?, ?)")
                               .arg(table)) &&
               items.amount.prepare(
                   handle, QStringLiteral("SELECT Bedrag FROM %1 WHERE rowid = ?").arg(table)) &&
               items.remove.prepare(handle,
                                    QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table)) &&
               items.setAmount.prepare(
                   handle, QStringLiteral("UPDATE %1 SET Bedrag = ? WHERE rowid = ?").arg(table));
    }

    // Looks through the statements in preparation order; when none holds an error, the generic
    // connection message is returned.
    QString firstError() const
    {
        for (const Statement* st :
             {&account, &setBalance, &allBalances, &lineCount, &insertLine, &payables.insert,
              &payables.amount, &payables.remove, &payables.setAmount, &receivables.insert,
              &receivables.amount, &receivables.remove, &receivables.setAmount})
            if (!st->error().isEmpty())
                return st->error();
        return QStringLiteral("Geen verbinding met de database.");
    }

    // Chosen by the table's address: betalentabel gets the payables set, any other table the
    // receivables set.
    OpenItems& openItems(DataModule& data, const Table& table)
    {
        return &table == &data.betalentabel ? payables : receivables;
    }
};

Ledger::Ledger(DataModule& data) : m_data(data)
{
    // Statements belong to the connection and must go before it closes.
    m_disconnected = QObject::connect(&m_data.Database1, &Database::aboutToDisconnect,
                                      [this] { m_statements.reset(); });
}

Ledger::~Ledger()
{
    QObject::disconnect(m_disconnected);
}

// A changed handle (after a reconnect) means the old statements are unusable, so a fresh set is
// prepared. It replaces m_statements only once all of it prepared, so a failure leaves the
// previous set in place.
Result Ledger::prepareStatements()
{
    sqlite3* handle = m_data.Database1.handle();
    if (!handle)
        return Result::failure(QStringLiteral("Geen verbinding met de database."));
    if (m_statements && m_statements->handle == handle)
        return Result::success();
    auto fresh = std::make_unique<Statements>();
    if (const Result prepared = fresh->prepare(m_data); !prepared)
        return prepared;
    m_statements = std::move(fresh);
    return Result::success();
}

// Pending edits are posted before the transaction opens, so the body reads rows that already hold
// them. A failing body returns before commit is reached.
Result Ledger::write(const QList<Table*>& tables, const std::function<Result(Statements&)>& body)
{
    if (const Result posted = PendingEdits::postAll(tables); !posted)
        return posted;
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result prepared = prepareStatements(); !prepared)
        return prepared;
    const Result result = body(*m_statements);
    if (!result)
        return result;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return result;
}

// The statement is reset before binding and again after reading, so it is never left partly
// stepped for the next caller. A database error is reported ahead of "account missing". A NULL
// saldo marks the row empty and reads as 0.
Result Ledger::findAccount(int account, AccountRow* row)
{
    if (const Result prepared = prepareStatements(); !prepared)
        return prepared;
    Statement& find = m_statements->account;
    find.reset();
    find.bind(1, double(account));
    const bool found = find.step();
    if (found) {
        row->rowId = find.columnInt64(0);
        const QVariant saldo = find.column(1);
        row->empty = saldo.isNull();
        row->saldo = Money::fromEuros(saldo.toDouble());
    }
    const QString error = find.error();
    find.reset();
    if (!error.isEmpty())
        return Result::failure(error);
    return found ? Result::success() : Result::failure(missingAccount(account));
}

Result Ledger::PostJournalEntry(int from, int to, const QString& description, const QDate& date,
                                Money amount)
{
    Table& accounts = m_data.rekeningtabel;
    Table& journal = m_data.journaaltabel;
    return write({&accounts, &journal}, [&](Statements& st) {
        // Both accounts must be there before anything is written.
        AccountRow fromRow;
        AccountRow toRow;
        if (Result found = findAccount(from, &fromRow); !found)
            return found;
        if (Result found = findAccount(to, &toRow); !found)
            return found;
        // Booked from an account to itself, the second move starts from the first one's result.
        const Money fromBalance = fromRow.saldo - amount;
        const Money toBalance = (toRow.rowId == fromRow.rowId ? fromBalance : toRow.saldo) + amount;
        const std::pair<qint64, Money> balances[] = {{fromRow.rowId, fromBalance},
                                                     {toRow.rowId, toBalance}};
        // The from row is written first, then the to row, so with from == to the to value is the
        // one that stays.
        for (const auto& [rowId, balance] : balances) {
            st.setBalance.reset();
            st.setBalance.bindAll({balance.toEuros(), rowId});
            if (!st.setBalance.run())
                return Result::failure(st.setBalance.error());
        }

        // The number comes from the table itself, not from what a filtered view shows.
        st.lineCount.reset();
        // With 41 lines in the table the new line gets number 42; 0 marks a failed count, whose
        // error is returned.
        const int number = st.lineCount.step() ? int(st.lineCount.columnInt64(0)) + 1 : 0;
        const QString error = st.lineCount.error();
        st.lineCount.reset();
        if (number == 0)
            return Result::failure(error);
        Statement& insert = st.insertLine;
        insert.reset();
        insert.bindAll({double(number), stored(journal, QStringLiteral("Datum"), date),
                        stored(journal, QStringLiteral("Omschrijving"), description), double(from),
                        double(to), amount.toEuros()});
        if (!insert.run())
            return Result::failure(insert.error());
        // The new line's rowid lets the journal table add that row without reloading.
        const qint64 line = sqlite3_last_insert_rowid(m_data.Database1.handle());

        accounts.valuesChangedExternally({SaldoField});
        if (accounts.isActive())
            accounts.moveToRowId(toRow.rowId);
        journal.rowAppendedExternally(line);
        // The result carries the journal number given to the new line.
        return Result::success(number).changed(Result::Accounts | Result::Journal);
    });
}

Result Ledger::SumAccountsInto(int target, const QList<int>& sources)
{
    Table& accounts = m_data.rekeningtabel;
    return write({&accounts}, [&](Statements& st) {
        Money sum;
        // Sources {101, 0, 102} holding 50 and 20: the 0 slot is skipped and the sum is 70.
        for (int source : sources) {
            if (source <= 0)
                continue;
            AccountRow row;
            if (Result found = findAccount(source, &row); !found)
                return found;
            sum += row.saldo;
        }
        AccountRow total;
        if (Result found = findAccount(target, &total); !found)
            return found;
        // A total that already holds its sum is left alone, so showing the books writes nothing
        // and costs no disk flush.
        const bool changed = total.empty || total.saldo != sum;
        if (changed) {
            st.setBalance.reset();
            st.setBalance.bindAll({sum.toEuros(), total.rowId});
            if (!st.setBalance.run())
                return Result::failure(st.setBalance.error());
            accounts.valuesChangedExternally({SaldoField});
        }
        // The cursor is moved only when it is not already on the first record.
        if (accounts.isActive() && accounts.row() != 0)
            accounts.first();
        Result result = Result::success();
        if (changed)
            result.changed(Result::Accounts);
        return result;
    });
}

Result Ledger::addOpenItem(Table& table, const QString& description, const QDate& date,
                           Money amount, Result::Change change)
{
    return write({&table}, [&](Statements& st) {
        Statement& insert = st.openItems(m_data, table).insert;
        insert.reset();
        // The selection mark is left empty.
        insert.bindAll({stored(table, QStringLiteral("Datum"), date),
                        stored(table, QStringLiteral("Omschrijving"), description),
                        amount.toEuros(), stored(table, QStringLiteral("Sel"), QVariant())});
        if (!insert.run())
            return Result::failure(insert.error());
        table.rowAppendedExternally(sqlite3_last_insert_rowid(m_data.Database1.handle()));
        return Result::success().changed(change);
    });
}

Result Ledger::AddPayable(const QString& description, const QDate& date, Money amount)
{
    return addOpenItem(m_data.betalentabel, description, date, amount, Result::Payables);
}

Result Ledger::AddReceivable(const QString& description, const QDate& date, Money amount)
{
    return addOpenItem(m_data.ontvangentabel, description, date, amount, Result::Receivables);
}

Result Ledger::settleOpenItem(Table& table, qint64 rowId, Money amount, Result::Change change)
{
    // A negative row id means nothing was selected; it is refused before any pending edits are
    // posted or a transaction opens.
    if (rowId < 0)
        return Result::failure(QStringLiteral("Er is geen openstaande post gekozen."));
    return write({&table}, [&](Statements& st) {
        Statements::OpenItems& items = st.openItems(m_data, table);
        items.amount.reset();
        items.amount.bind(1, rowId);
        const bool found = items.amount.step();
        const Money open = Money::fromEuros(found ? items.amount.columnDouble(0) : 0.0);
        const QString error = items.amount.error();
        items.amount.reset();
        if (!found)
            return Result::failure(
                error.isEmpty() ? QStringLiteral("De gekozen openstaande post bestaat niet meer.")
                                : error);
        // Open 100: paying 100 removes the item, paying 40 leaves 60, paying 120 leaves -20.
        const bool settled = amount == open;
        Statement& write = settled ? items.remove : items.setAmount;
        write.reset();
        // The delete binds only the row id; the update binds the new amount and then the row id.
        if (!(settled ? write.bind(1, rowId) : write.bindAll({(open - amount).toEuros(), rowId})) ||
            !write.run())
            return Result::failure(write.error());
        // A removed row changes the table's row set; a partial payment only changes the Bedrag
        // values.
        if (settled)
            table.rowsChangedExternally();
        else
            table.valuesChangedExternally({BedragField});
        return Result::success().changed(change);
    });
}

Result Ledger::SettlePayable(qint64 rowId, Money amount)
{
    return settleOpenItem(m_data.betalentabel, rowId, amount, Result::Payables);
}

Result Ledger::SettleReceivable(qint64 rowId, Money amount)
{
    return settleOpenItem(m_data.ontvangentabel, rowId, amount, Result::Receivables);
}

// Only reads, so it runs outside write() and opens no transaction of its own.
Result Ledger::ComputeLedgerTotals()
{
    if (const Result prepared = prepareStatements(); !prepared)
        return prepared;
    QHash<int, Money> balances;
    Statement& all = m_statements->allBalances;
    all.reset();
    while (all.step()) {
        // With a number twice, the first record counts, as a search on the number finds it.
        const int number = int(std::lround(all.columnDouble(0)));
        if (!balances.contains(number))
            balances.insert(number, Money::fromEuros(all.columnDouble(1)));
    }
    const QString error = all.error();
    all.reset();
    if (!error.isEmpty())
        return Result::failure(error);
    Money total;
    for (int account : ChartOfAccounts::PostingAccounts()) {
        const auto it = balances.constFind(account);
        // A posting account missing from the table fails the whole sum and leaves LedgerTotal and
        // LedgerInBalance as they were.
        if (it == balances.constEnd())
            return Result::failure(missingAccount(account));
        total += *it;
    }
    LedgerTotal = total;
    // The books balance only when the posting accounts add up to exactly zero cents.
    LedgerInBalance = LedgerTotal.isZero();
    return Result::success();
}

// Wraps every group sum in one transaction, each SumAccountsInto nesting its own inside it; the
// first failing group returns before commit. The changes flags of all groups are merged into one
// result. An empty list commits nothing and reports no change.
Result Ledger::RecomputeTotals(const QList<int>& totals, bool CombinedGroup440)
{
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Result result = Result::success();
    for (int total : totals) {
        const Result summed =
            SumAccountsInto(total, ChartOfAccounts::groupOf(total, CombinedGroup440));
        if (!summed)
            return summed;
        result.changed(summed.changes);
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return result;
}

Result Ledger::RecomputeAllTotals(bool CombinedGroup440)
{
    return RecomputeTotals(ChartOfAccounts::TotalAccounts(), CombinedGroup440);
}

// Any failure, a database error as well as a missing account, yields zero.
Money Ledger::accountBalance(int account)
{
    AccountRow row;
    return findAccount(account, &row) ? row.saldo : Money();
}

Result BuildSearchFilter(Table& table, int count, const QStringList& fields,
                         const QStringList& values, const QStringList& operators, bool filtered)
{
    const QString text = buildSearchFilterText(count, fields, values, operators);
    const QString previous = table.filter();
    if (!table.setFilter(text))
        return Result::failure(table.lastError());
    // setFilter has already stored the new text, so when switching on fails, the text that worked
    // before is put back.
    if (!table.setFiltered(filtered)) {
        // Switching on a filter that cannot be run: the table stays unfiltered, and the text
        // it keeps for later is the one that worked.
        const QString error = table.lastError();
        table.setFilter(previous);
        return Result::failure(error);
    }
    return Result::success();
}
