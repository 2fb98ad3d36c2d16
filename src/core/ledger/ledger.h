#pragma once

#include <QDate>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/money/money.h"
#include "core/result.h"

class DataModule;
class Table;

// The bookkeeping routines every posting window uses. They read and write the books through
// statements on account numbers and row ids, never through the cursors that windows show, so
// a posting does not walk the accounts grid. The tables a routine wrote take the change in at
// once and tell their views once, when the outermost transaction commits; their cursors are
// left where the routine's last step puts them: the journal on its new line, the accounts on
// the "to" account after a posting and on their first record after a group total, an open
// item table on the item just added.
//
// Each routine is one transaction of its own and nests inside a caller's Transaction, so a
// window's whole posting sequence (journal line, balances, open item, group totals) commits
// or fails as one. A failing routine returns the Dutch message and leaves the books as they
// were before it.
class Ledger
{
public:
    explicit Ledger(DataModule& data);
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // Books `amount` from one account to another: lowers `from`, raises `to`, appends a
    // journal line numbered one past the number of lines in the journal, whatever filter a
    // view holds. Zero and negative amounts are booked as given. An account missing from the
    // chart books nothing and is named in the message. Balances are added up in whole cents:
    // a stored balance is read as the nearest cent, moved and written back as that exact
    // value, so no fraction of a cent creeps in over many postings.
    Result PostJournalEntry(int from, int to, const QString& description, const QDate& date,
                            Money amount);
    // Sets the balance of `target` to the sum of the sources; sources of 0 or below are
    // empty slots.
    Result SumAccountsInto(int target, const QList<int>& sources);
    Result AddPayable(const QString& description, const QDate& date, Money amount);
    Result AddReceivable(const QString& description, const QDate& date, Money amount);
    // Settles the open item with this row id, wherever a cursor stands: paid to the cent it
    // is removed, otherwise the rest stays open (negative when more was paid).
    Result SettlePayable(qint64 rowId, Money amount);
    Result SettleReceivable(qint64 rowId, Money amount);

    // The same with a euro value as the tables hold it or a window reads it; it is taken to
    // whole cents by Money's one rule on the way in.
    Result PostJournalEntry(int from, int to, const QString& description, const QDate& date,
                            double amount)
    {
        return PostJournalEntry(from, to, description, date, Money::fromEuros(amount));
    }
    Result AddPayable(const QString& description, const QDate& date, double amount)
    {
        return AddPayable(description, date, Money::fromEuros(amount));
    }
    Result AddReceivable(const QString& description, const QDate& date, double amount)
    {
        return AddReceivable(description, date, Money::fromEuros(amount));
    }
    Result SettlePayable(qint64 rowId, double amount)
    {
        return SettlePayable(rowId, Money::fromEuros(amount));
    }
    Result SettleReceivable(qint64 rowId, double amount)
    {
        return SettleReceivable(rowId, Money::fromEuros(amount));
    }
    // Adds up the balances of all posting accounts into LedgerTotal and LedgerInBalance.
    Result ComputeLedgerTotals();
    // Recomputes every total account in the fixed order 100, 110, 130, 400 ... 760.
    Result RecomputeAllTotals(bool CombinedGroup440);
    // Recomputes the totals of the given accounts' groups.
    Result RecomputeTotals(const QList<int>& totals, bool CombinedGroup440);
    // The balance of one account, or 0 when the chart lacks it.
    Money accountBalance(int account);
    // The same as the table stores it.
    double balance(int account) { return accountBalance(account).toEuros(); }

    Money LedgerTotal;
    bool LedgerInBalance = true;

private:
    struct Statements;
    struct AccountRow
    {
        qint64 rowId = -1;
        Money saldo;
        // An empty balance is written even when the sum leaves it at zero.
        bool empty = true;
    };

    // Prepares the statements on the current connection, once.
    Result prepareStatements();
    // What every writing routine does around its statements: post the edits windows left
    // pending on `tables`, then run `body` as a transaction of its own, nested in the
    // caller's.
    Result write(const QList<Table*>& tables, const std::function<Result(Statements&)>& body);
    Result findAccount(int account, AccountRow* row);
    Result addOpenItem(Table& table, const QString& description, const QDate& date, Money amount,
                       Result::Change change);
    Result settleOpenItem(Table& table, qint64 rowId, Money amount, Result::Change change);

    DataModule& m_data;
    std::unique_ptr<Statements> m_statements;
    QMetaObject::Connection m_disconnected;
};

// Turns a window's search boxes into a filter on the table and switches it on. Fails with
// the Dutch message when the text does not parse, holds a control character or cannot be
// run; the previous filter and its rows then stay in force.
Result BuildSearchFilter(Table& table, int count, const QStringList& fields,
                         const QStringList& values, const QStringList& operators, bool filtered);
