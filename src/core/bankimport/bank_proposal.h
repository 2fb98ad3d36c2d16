#pragma once

#include <QList>
#include <QString>

// What the program suggests for one bank line, and why. `reason` is shown beside the account
// in the grid, so a wrong guess can be seen for what it is.
struct BankProposal
{
    enum class Kind
    {
        None,              // "zelf kiezen": the treasurer picks the account
        Account,           // book against `account`
        SettleReceivables, // money in from 211: `items` settle
        SettlePayable,     // money out to 201: `items` settle
        ReopenReceivable,  // a returned collection goes back onto 211 as an open receivable
    };

    struct OpenItem
    {
        qint64 rowId = -1;
        double amount = 0.0;
        QString description;
    };

    Kind kind = Kind::None;
    int account = 0;
    QList<OpenItem> items;
    QString reason;

    // A return: the collection it undoes, so the member's months can be collected again.
    int runId = 0;
    int memberNumber = 0;
    QString months;
    QString reopenDescription;

    bool isBookable() const { return kind != Kind::None; }
    bool settles() const { return kind == Kind::SettleReceivables || kind == Kind::SettlePayable; }
};
