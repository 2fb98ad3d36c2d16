#pragma once

#include "core/collection/arrears_line.h"
#include "core/mail/merge_extras.h"
#include "core/result.h"

#include <QList>
#include <QSet>

class Database;

// "Achterstallige contributie": the members whose month flags of the current year show
// unpaid months from January up to a chosen month, with what they owe. The monthly amount is
// the mandate's, else the member's `Contributie` when that reads as an amount; a member with
// neither owes nothing and is not listed (an honorary member, a contribution in words).
class ArrearsOverview
{
public:
    // `upToMonth` 1..12. `only`, when given, limits the list to these member rows (the rows
    // the member filter shows).
    static Result compute(const Database& db, int upToMonth, const QSet<qint64>* only,
                          QList<ArrearsLine>* lines);
    static double total(const QList<ArrearsLine>& lines);
    static int monthCount(const QList<ArrearsLine>& lines);
    // <achterstand> for each member: "januari, februari: € 25,00".
    static MergeExtras extras(const QList<ArrearsLine>& lines);
    static QList<int> memberNumbers(const QList<ArrearsLine>& lines);
    // The list as UTF-8 text with ";" between the fields and amounts as the program shows
    // them, for a spreadsheet; written 0600 through a temporary file.
    static QByteArray csv(const QList<ArrearsLine>& lines);
    static Result writeCsv(const QString& fileName, const QList<ArrearsLine>& lines);
};
