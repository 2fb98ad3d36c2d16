#pragma once

#include <QList>
#include <QString>

class Database;

// The members to choose from in a box: number and name as the register sorts them.
namespace MemberChoice {
struct Entry
{
    int number = 0;
    QString name; // "Jansen, Piet (3)"
};
// Every member with a number, in name order.
QList<Entry> list(const Database& db);
} // namespace MemberChoice
