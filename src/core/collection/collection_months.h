#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The months of a run as the tables keep them ("01,03") and as people read them.
class CollectionMonths
{
public:
    // "01,03".
    static QString stored(const QList<int>& months);
    // Month numbers 1..12 from "01,03"; anything else is skipped.
    static QList<int> parse(const QString& text);
    // "januari, maart".
    static QString names(const QList<int>& months);
    // "jan, mrt": short, for grids.
    static QString shortNames(const QList<int>& months);
    // The member table's flag of a month of the current year: "Jan" ... "Dec".
    static QString flagField(int month);
    // The twelve flags of the member table aliased `l`, January first, for a SELECT list:
    // `l."Jan", l."Feb", ...`.
    static QString memberFlagColumns();
};
