#pragma once

#include <QString>
#include <QStringList>

// One row of a statement printed as a list with amount columns: a heading, an account, a
// group, a line below a side (901, the result) or a side's total.
struct StatementColumnsRow
{
    enum class Kind
    {
        Heading,
        Account,
        Group,
        Footer,
        Total,
    };

    Kind kind = Kind::Account;
    QString caption;
    // 1 for accounts indented under their group.
    int level = 0;
    bool bold = false;
    // One text per column of the list; an empty text prints nothing.
    QStringList amounts;
};
