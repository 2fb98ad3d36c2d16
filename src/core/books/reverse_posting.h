#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/money/money.h"
#include "core/result.h"

class DataModule;
class Ledger;
class Table;

// Takes a journal line back by booking it the other way: from its to-account to its
// from-account, the same amount, described as "Correctie bkst <JrNr> <old description>"
// cut to the journal's width. The line itself stays: the journal is the record of what
// happened.
//
// A line on 211 or 201 also moved an open item, and the correction moves it back so the
// accounts keep agreeing with their lists:
// - a line that made an item (to 211, or from 201) settles the open item with the same
//   description and amount; when that item is gone already (deleted in a settling grid, so
//   the account is ahead of its list by at least this amount) nothing more is needed;
//   otherwise the correction is refused with a message that says what to do first;
// - a line that settled an item (from 211, or to 201) gives the amount back to the open item
//   with the same description, or opens a new one with the correction's date.
// Descriptions are compared without the "Correctie bkst <n> " prefixes, so a correction of
// a correction finds the item its original made or settled.
//
// The journal line, both balances, the open item and the group totals of both accounts are
// one transaction; a posting marks DataChanged.
class ReversePosting
{
public:
    static constexpr const char* Prefix = "Correctie bkst";

    // A journal line as booked.
    struct Line
    {
        qint64 rowId = -1;
        int number = 0;
        QDate date;
        QString description;
        int from = 0;
        int to = 0;
        Money amount;
    };

    ReversePosting(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

    // Reads the journal line with this row id; line() holds it afterwards.
    Result read(qint64 lineRowId);
    const Line& line() const { return m_line; }
    // The question asked before the line read last is reversed on `date`.
    QString question(const QDate& date) const;

    // Reverses the journal line with this row id on `date`.
    Result reverse(qint64 lineRowId, const QDate& date, bool CombinedGroup440);

    static bool isCorrection(const QString& description);
    // "Correctie bkst 12 " and the old description, cut to `width` characters.
    static QString correctionDescription(int number, const QString& description, int width);
    // The description without any leading "Correctie bkst <n> ".
    static QString originalDescription(const QString& description);
    // The total accounts whose groups hold these accounts, each once.
    static QList<int> totalsOf(const QList<int>& accounts, bool CombinedGroup440);

private:
    enum class ItemStep
    {
        None,
        Settle,   // settle the item with rowId by the amount
        GiveBack, // raise the item with rowId by the amount
        Add,      // open a new item
    };
    struct OpenItemPlan
    {
        Table* table = nullptr;
        ItemStep step = ItemStep::None;
        qint64 item = -1;
        QString description;
    };

    int descriptionWidth() const;
    Result planOpenItem(int account, Money accountChange, OpenItemPlan* plan);
    Result findItem(Table& table, const QString& key, bool matchAmount, qint64* item);
    Result runOpenItemStep(const OpenItemPlan& plan, const QDate& date);

    DataModule& m_data;
    Ledger& m_ledger;
    Line m_line;
};
