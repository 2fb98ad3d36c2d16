#pragma once

#include <QVariant>
#include <QtGlobal>
#include <vector>

// Puts rows read in any order in the order SQLite's "ORDER BY +key, rowid" gives them (with
// "+key DESC, rowid" when descending; without a key, "ORDER BY rowid"): rows without a key
// first (last when descending), then by number, equal keys by rowid. Rows mostly arrive in
// that order already, and then cost one comparison each.
class RowOrder
{
public:
    RowOrder(bool keyed, bool descending);

    // Takes the next row as read. False when its key is not one this order can place as SQLite
    // would (a text, a blob, or a whole number a double does not hold exactly): the caller then
    // lets SQLite order the rows.
    bool add(qint64 rowId, const QVariant& key);
    // Hands the rows over in order, the keys beside them (0 for a row without a key).
    void take(std::vector<qint64>& rows, std::vector<double>& keys);

private:
    struct Row
    {
        bool hasKey;
        double key;
        qint64 rowId;
    };
    bool before(const Row& a, const Row& b) const;

    bool m_keyed;
    bool m_descending;
    bool m_ordered = true;
    std::vector<Row> m_rows;
};
